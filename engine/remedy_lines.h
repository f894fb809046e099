// What the corrected copy and the import share: blanks around the numbers, the byte-order mark
// at the start, the name of the file a remedy writes next to, and how a set-aside line is listed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/output_file.h"

namespace vexaro::engine::remedy {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

inline std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A line's text as a list shows it: control characters escaped, a long one cut, between « ».
std::string shownText(std::string_view text, bool cut);

// "línea 4" or "líneas 7 a 12".
std::string linesNamed(std::uint64_t first, std::uint64_t last);

// "El archivo «A.txt» no contiene ninguna combinación: no se ha escrito ningún archivo."
std::string noCombinationIn(const std::string& fileName);

// The list of combinations left out of a copy, written by temporary file and rename like every
// output, and only once something is listed.
class SetAsideList {
  public:
    explicit SetAsideList(std::string fileName) : fileName_(std::move(fileName)) {}

    void add(std::uint64_t firstLine, std::uint64_t lastLine, const std::string& text,
             const std::string& reason);
    std::uint64_t count() const { return count_; }
    const std::string& fileName() const { return fileName_; }
    void commit() {
        if (file_) file_->commit();
    }

  private:
    std::string fileName_;
    std::optional<runtime::OutputFile> file_;
    std::uint64_t count_ = 0;
};

}  // namespace vexaro::engine::remedy
