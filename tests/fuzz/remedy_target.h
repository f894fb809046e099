// The body of the fix and import targets: the remedy on the fuzz input in an in-memory folder,
// under whole reads and under the input's own read sizes, EINTR and short writes, compared with
// the model: the copy's or the LEGAL file's bytes, the lines set aside or refused, the folder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexaro::fuzz {

enum class RemedyKind { CorrectedCopy, Import };

void fuzzRemedy(RemedyKind kind, const std::uint8_t* data, std::size_t size);

}  // namespace vexaro::fuzz
