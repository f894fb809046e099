// LEGAL -> KORVAL (Command3_Click) on any file, compared with the model.
#include "tests/fuzz/conversion_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexaro::fuzz::fuzzConversion(vexaro::fuzz::Direction::ToKorval, data, size);
    return 0;
}
