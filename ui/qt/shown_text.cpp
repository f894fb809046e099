#include "ui/qt/shown_text.h"

#include <cstddef>
#include <cstdint>

#include "runtime/printable_name.h"

namespace vexaro::ui {

namespace {

// The length of the valid UTF-8 sequence that starts at bytes[at], or 0 when none starts there:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t validSequenceLength(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < secondLow || byte(at + 1) > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

QString shownText(std::string_view bytes) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    // Runs of valid UTF-8 are decoded whole; a byte that starts none is taken as Latin-1.
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = validSequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        shown += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(at - runStart));
        shown += QChar(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[at])));
        runStart = ++at;
    }
    shown += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(at - runStart));
    return shown;
}

QString shownName(std::string_view bytes) {
    return shownText(runtime::printableName(bytes));
}

}  // namespace vexaro::ui
