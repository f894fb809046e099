// vexaro-cli import's engine on any file, compared with the model.
#include "tests/fuzz/remedy_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexaro::fuzz::fuzzRemedy(vexaro::fuzz::RemedyKind::Import, data, size);
    return 0;
}
