// KORVAL -> LEGAL (Command1_Click) on any file, compared with the model.
#include "tests/fuzz/conversion_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexaro::fuzz::fuzzConversion(vexaro::fuzz::Direction::ToLegal, data, size);
    return 0;
}
