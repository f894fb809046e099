// How the verification tells the two formats apart: by the length of the file's first line alone.
#pragma once

#include <string>
#include <string_view>

#include "engine/format/combination_format.h"
#include "engine/format/first_line.h"

namespace vexaro::engine {

// A first line of more than 3 characters makes a LEGAL file; a shorter one, even an empty one,
// a KORVAL file.
CombinationFormat formatOfFirstLine(const FirstLine& first);

// Opens the file and recognises its format as the verification does, reading no more than the
// start of its first line. Throws Failure when the file cannot be read or holds no line.
CombinationFormat recogniseFormat(const std::string& fileName);

// "LEGAL" or "KORVAL", as the window's captions name them.
std::string_view formatName(CombinationFormat format);

}  // namespace vexaro::engine
