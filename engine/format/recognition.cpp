/*
 * Tells LEGAL from KORVAL by the length of the first line that holds characters, whatever they
 * are: "0102" has four, so LEGAL; "012" has three, so KORVAL.
 */
#include "engine/format/recognition.h"

#include "runtime/input_file.h"

namespace vexaro::engine {

CombinationFormat formatOfFirstLine(const FirstLine& first) {
    return first.length > 3 ? CombinationFormat::Legal : CombinationFormat::Korval;
}

CombinationFormat recogniseFormat(const std::string& fileName) {
    runtime::InputFile input(fileName);
    return formatOfFirstLine(peekFirstLine(input));
}

std::string_view formatName(CombinationFormat format) {
    return format == CombinationFormat::Legal ? "LEGAL" : "KORVAL";
}

}  // namespace vexaro::engine
