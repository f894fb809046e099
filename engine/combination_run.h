// Combinations as the readers of draw and stats hand them over: in runs of lines one after another
// that share their first five numbers, the shape files written in order hold them in (the full
// space's runs are 8 lines long on average), so that whoever adds them up does the five once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexaro::engine {

inline constexpr int kCombinationSize = 6;
inline constexpr int kHighestNumber = 49;
inline constexpr int kPrefixSize = kCombinationSize - 1;

// A combination: its numbers in file order, and bit n set for each n.
struct Combination {
    std::uint8_t numbers[kCombinationSize];
    std::uint64_t mask;
};

// Valid combinations on lines lineStep apart (1 for LEGAL, 6 for KORVAL) that share their first
// five numbers. No two sixth numbers of a run are the same: a sixth met again starts a new run, so
// that a run holds at most the 44 numbers the five leave.
struct CombinationRun {
    static constexpr std::uint32_t kLongest = kHighestNumber - kPrefixSize;

    std::uint8_t prefix[kPrefixSize] = {};
    std::uint64_t prefixMask = 0;  // the bits of the five
    std::uint64_t lastsMask = 0;   // the bits of the sixths
    std::uint64_t firstLine = 0;   // the first line of the first combination
    std::uint32_t lineStep = 1;
    std::uint32_t count = 0;
    std::uint8_t lasts[kLongest] = {};  // the sixth number of each

    std::uint64_t line(std::uint32_t i) const { return firstLine + std::uint64_t{i} * lineStep; }
    Combination combination(std::uint32_t i) const {
        Combination combination{};
        for (int k = 0; k < kPrefixSize; ++k) combination.numbers[k] = prefix[k];
        combination.numbers[kPrefixSize] = lasts[i];
        combination.mask = prefixMask | std::uint64_t{1} << lasts[i];
        return combination;
    }
};

namespace detail {

// The bits set, in a few instructions inline: without a bit-count instruction (not every processor
// has one) the compiler's own is a call.
inline unsigned bitCount(std::uint64_t bits) {
#if defined(__POPCNT__)
    return static_cast<unsigned>(__builtin_popcountll(bits));
#else
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((bits * 0x0101010101010101u) >> 56);
#endif
}

inline std::uint8_t twoDigits(const char* p) {
    return static_cast<std::uint8_t>((p[0] - '0') * 10 + (p[1] - '0'));
}

// The bit of each byte's value: bit n for n of 1 to 49, and bit 0, which no valid number has, for
// any other. One load where the shift and the test of the range would be four steps.
inline constexpr std::uint64_t kNotANumberBit = 1;
struct NumberBits {
    std::uint64_t of[256];
};
inline constexpr NumberBits kNumberBits = [] {
    NumberBits bits{};
    for (int n = 0; n < 256; ++n)
        bits.of[n] = n >= 1 && n <= kHighestNumber ? std::uint64_t{1} << n : kNotANumberBit;
    return bits;
}();

// The two digits of a number as their values side by side, the first in the low byte (what a
// 16-bit load of the digits less '0' gives on a little-endian machine): the number's bit and the
// number itself, each in one load.
inline constexpr unsigned kDigitPairs = 0x0909 + 1;
struct DigitPairs {
    std::uint64_t bits[kDigitPairs];
    std::uint8_t numbers[kDigitPairs];
};
inline constexpr DigitPairs kDigitPairTables = [] {
    DigitPairs pairs{};
    for (unsigned tens = 0; tens < 10; ++tens) {
        for (unsigned units = 0; units < 10; ++units) {
            const unsigned n = tens * 10 + units;
            pairs.numbers[tens | units << 8] = static_cast<std::uint8_t>(n);
            pairs.bits[tens | units << 8] = kNumberBits.of[n];
        }
    }
    return pairs;
}();
// The pair of the two digits at p.
inline unsigned digitPair(const char* p) {
    return static_cast<unsigned>(p[0] - '0') | static_cast<unsigned>(p[1] - '0') << 8;
}

// Bit n for each of count numbers (at most 8) packed a byte each from the lowest; 0 when one is
// outside 1..49 or two are equal. Bits of different numbers add up to what they make together, and
// those of equal ones do not.
inline std::uint64_t maskOf(std::uint64_t numbers, int count) {
    std::uint64_t mask = 0;
    std::uint64_t sum = 0;
    for (int k = 0; k < count; ++k) {
        const std::uint64_t bit = kNumberBits.of[numbers >> 8 * k & 0xFF];
        mask |= bit;
        sum += bit;
    }
    return mask == sum && (mask & kNotANumberBit) == 0 ? mask : 0;
}

// count numbers of two digits, stride bytes apart from p, packed a byte each from the lowest.
inline std::uint64_t packedNumbers(const char* p, std::size_t stride, int count) {
    std::uint64_t numbers = 0;
    for (int k = 0; k < count; ++k)
        numbers |= std::uint64_t{twoDigits(p + stride * static_cast<std::size_t>(k))} << 8 * k;
    return numbers;
}

}  // namespace detail

}  // namespace vexaro::engine
