// LEGAL to KORVAL: every LEGAL line becomes six KORVAL lines, cut at fixed positions.
#pragma once

#include <optional>

#include "engine/combination_text.h"
#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::engine {

// Converts what is left of `input` into `output`. Returns the six pieces of the last line, or
// nothing for an empty file. The content of a line never fails: every line gives six lines.
std::optional<CombinationTexts> convertLegalToKorval(runtime::InputFile& input, runtime::OutputFile& output);

// The characters of a LEGAL line that the conversion looks at.
inline constexpr std::size_t kLegalLineUsed = 12;

}  // namespace vexaro::engine
