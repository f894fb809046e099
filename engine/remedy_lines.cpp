/*
 * Words the Spanish phrases that remedies use to name lines and files, and appends set-aside lines
 * to a list file.
 */
#include "engine/remedy_lines.h"

#include "runtime/messages.h"
#include "runtime/printable_name.h"

namespace vexaro::engine::remedy {

namespace {

constexpr std::size_t kShown = 100;  // characters of a line a list shows before it cuts

}  // namespace

std::string shownText(std::string_view text, bool cut) {
    // Measured in bytes before printableName, so escapes do not count towards the limit; a
    // caller's own cut still shows the "…".
    if (text.size() > kShown) {
        text = text.substr(0, kShown);
        cut = true;
    }
    return "«" + runtime::printableName(text) + (cut ? "…»" : "»");
}

std::string linesNamed(std::uint64_t first, std::uint64_t last) {
    if (first == last) return "línea " + std::to_string(first);
    return "líneas " + std::to_string(first) + " a " + std::to_string(last);
}

std::string noCombinationIn(const std::string& fileName) {
    return "El archivo " + runtime::messages::quoted(fileName) +
           " no contiene ninguna combinación: no se ha escrito ningún archivo.";
}

void SetAsideList::add(std::uint64_t firstLine, std::uint64_t lastLine, const std::string& text,
                       const std::string& reason) {
    // Opened by the first entry, so an empty list has nothing to commit.
    if (!file_) file_.emplace(fileName_);
    file_->write(linesNamed(firstLine, lastLine) + ": " + text + ": " + reason + "\r\n");
    ++count_;
}

}  // namespace vexaro::engine::remedy
