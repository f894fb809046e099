/*
 * Tells device names from file names by the text of the path alone, without asking the system.
 * namesWindowsDevice does the comparison everywhere; isDeviceName relies on it on Windows and
 * answers false elsewhere.
 */
#include "runtime/device_names.h"

#include "runtime/path_parts.h"

namespace vexaro::runtime {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

}  // namespace

bool namesWindowsDevice(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, then drops the spaces left before it: "C:con .tar.gz" becomes "con
    // .tar.gz", then "con ", then "con".
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (sameLetters(name, device)) return true;
    // Numbered ports have exactly four characters, so "COM10" is an ordinary name.
    if (name.size() != 4) return false;
    const std::string_view stem = name.substr(0, 3);
    // "COM0" and "LPT0" are ordinary names; the superscript digits ¹ ² ³ are not one byte each.
    return (sameLetters(stem, "COM") || sameLetters(stem, "LPT")) && name[3] >= '1' && name[3] <= '9';
}

bool isDeviceName([[maybe_unused]] std::string_view path) {
#ifdef _WIN32
    return namesWindowsDevice(path);
#else
    return false;
#endif
}

}  // namespace vexaro::runtime
