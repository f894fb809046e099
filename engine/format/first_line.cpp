#include "engine/format/first_line.h"

#include <algorithm>

#include "runtime/failure.h"
#include "runtime/messages.h"

namespace vexaro::engine {

namespace texts {

std::string emptyFile(std::string_view fileName) {
    return "El archivo " + runtime::messages::quoted(fileName) +
           " está vacío: no contiene ninguna combinación.";
}

}  // namespace texts

FirstLine peekFirstLine(runtime::InputFile& input) {
    if (input.atEnd()) throw runtime::Failure(texts::emptyFile(input.fileName()));
    const std::string_view start = input.peek(kFirstLineKept + 1).substr(0, kFirstLineKept + 1);
    const std::size_t end = std::min(start.find('\r'), start.find('\n'));
    const std::size_t length = end == std::string_view::npos ? start.size() : end;
    return {std::string(start.substr(0, std::min(length, kFirstLineKept))), length};
}

}  // namespace vexaro::engine
