/*
 * Gives tests a scratch folder and simple whole-file helpers that work relative to the current
 * folder. TemporaryFolder makes that folder current, so bare names passed to the helpers land
 * inside it while the object lives. Names cross between UTF-8 strings and paths through pathOf and
 * nameOf.
 */
#include "tests/support/files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

namespace vexaro::testing {

TemporaryFolder::TemporaryFolder() {
    std::minstd_rand generator{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; path_.empty(); ++attempt) {
        const std::filesystem::path candidate = base / ("vexaro-test-" + std::to_string(generator()));
        // False means the name is already taken, so another number is tried and no existing folder
        // is adopted.
        if (std::filesystem::create_directory(candidate)) path_ = candidate;
        if (attempt > 100) throw std::runtime_error("cannot make a temporary folder in " + nameOf(base));
    }
    // Open to every user, so that tests may also act as an unprivileged one.
    std::filesystem::permissions(path_, std::filesystem::perms::all);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Steps out before deleting, since some systems refuse to remove a current folder; error codes
    // replace exceptions because a destructor must not throw.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path pathOf(const std::string& name) {
    // A u8string is read as UTF-8 everywhere, whereas a plain string would follow the code page on
    // Windows.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string nameOf(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(pathOf(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
}

std::string readFile(const std::string& name) {
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) return "<missing " + name + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& name) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing.
    return std::filesystem::symlink_status(pathOf(name), ignored).type() !=
           std::filesystem::file_type::not_found;
}

std::string listFolder() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(nameOf(entry.path().filename()));
    // Directory order is unspecified; sorting makes the result comparable with a fixed text.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += name + "\n";
    return list;
}

}  // namespace vexaro::testing
