// The one loop under both conversions. A file is read in runs: a run of units (KORVAL groups or
// LEGAL lines) in the layout this program writes, or in it with LF or CR alone ending each line,
// goes in bulk straight from the input buffer into the output buffer; any other unit goes through
// the layout's general reader, one combination at a time.
//
// A Layout gives:
//   kPlainBytes, kShortBytes   bytes of a unit read with CR LF, and with a one-byte line end
//   kWrittenBytes              bytes of a unit written (always with CR LF)
//   convertPlain(in, count, available, out), convertShort(in, count, available, lineEnd, out)
//                              the bulk converters of plain_layout.h and short_line_layout.h
//   convertOne(input, output, lengths)
//                              one combination the general way; sets the lengths of its pieces
//   lastCombination(written, lengths)
//                              the texts of the last combination, from the end of what was written
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/combination_text.h"
#include "engine/format/first_line.h"  // skipByteOrderMark
#include "engine/plain_layout.h"       // kPlainSlack
#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::engine {

// Converts the run of plain units at the start of data, in whichever of the three line ends its
// first unit uses. Returns the bytes read: 0 when the first unit is not plain.
template <typename Layout>
std::size_t convertPlainRun(std::string_view data, runtime::OutputFile& output) {
    // Half the output buffer at most, so that a run never waits for a flush in the middle.
    const std::size_t most = runtime::OutputFile::kBufferSize / Layout::kWrittenBytes / 2;
    const std::size_t units = std::min(data.size() / Layout::kShortBytes, most);
    if (units == 0) return 0;
    char* out = output.reserve(units * Layout::kWrittenBytes + kPlainSlack);
    std::size_t n = Layout::convertPlain(data.data(), std::min(data.size() / Layout::kPlainBytes, most),
                                         data.size(), out);
    std::size_t unitBytes = Layout::kPlainBytes;
    for (const char lineEnd : {'\n', '\r'}) {
        if (n > 0) break;
        n = Layout::convertShort(data.data(), units, data.size(), lineEnd, out);
        unitBytes = Layout::kShortBytes;
    }
    output.produced(n * Layout::kWrittenBytes);
    return n * unitBytes;
}

// Converts what is left of `input` into `output`, a byte-order mark at its start set aside.
// Returns the texts of the last combination written, or nothing for an empty file.
template <typename Layout>
std::optional<CombinationTexts> convertFile(Layout& layout, runtime::InputFile& input,
                                            runtime::OutputFile& output) {
    PieceLengths lengths{};
    bool wroteAny = false;
    // The mark is no part of the first number or line, and never goes into the output.
    skipByteOrderMark(input);
    for (;;) {
        // One byte more than a unit: a one-byte CR line end needs the byte after it seen.
        const std::string_view data = input.peek(Layout::kPlainBytes + 1);
        if (data.empty()) break;
        const std::size_t done = convertPlainRun<Layout>(data, output);
        if (done > 0) {
            input.consume(done);
            lengths.fill(2);
        } else {
            layout.convertOne(input, output, lengths);
        }
        wroteAny = true;
    }
    if (!wroteAny) return std::nullopt;
    return Layout::lastCombination(output.pending(), lengths);
}

}  // namespace vexaro::engine
