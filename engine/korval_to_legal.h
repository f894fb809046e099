// KORVAL to LEGAL: every six fields of the KORVAL file become one LEGAL line.
#pragma once

#include <optional>

#include "engine/combination_text.h"
#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::engine {

// Converts what is left of `input` into `output`. Returns the texts of the last combination
// written, or nothing for an empty file. Throws Failure when the file ends inside a combination,
// after writing every complete one before it.
std::optional<CombinationTexts> convertKorvalToLegal(runtime::InputFile& input, runtime::OutputFile& output);

}  // namespace vexaro::engine
