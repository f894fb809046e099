// The one loop under both rule files for runs of well-formed combinations, whatever their layout:
// a LEGAL line or a KORVAL group, ended by CR LF or by LF or CR alone.
//
// The first pass takes blocks of kBlockUnits units. Each unit is loaded once: its bytes are
// checked against their places (a tens digit up to 4, a ones digit, the line ends), and compared
// with the unit before it, which it follows when its first five numbers are the same and its last
// one is one higher. A block whose bytes all fit then holds runs of consecutive ranks: only the
// first unit of each run needs its rank, and each run's bits are set with one mask. Anything else
// (a byte out of place, a number out of order, a rank seen before) goes unit by unit from there:
// a plain combination (six different numbers of 1..49, ascending) is marked on the spot, and one
// with the same first five numbers as the plain one before it and a higher last one takes its rank
// from it; the rest goes to the rules' general check of the unit, which reports it. The second pass
// lets plain ranks wait in a batch, so that the bookkeeping of repeats is fetched ahead.
//
// A Unit gives:
//   kBytes, kReadable, kLines  its size with its line ends, the bytes readable from its start that
//                              its loads need, and the lines it takes
//   Loaded, none(), read(p)    what is loaded of a unit, a value no unit follows, and the loads
//   wellFormed(p, loaded)      true when the unit at p is well formed
//   misfits(loaded), kMisfits  a byte's high bit set, among the kMisfits bits, where a byte of the
//                              unit is not what a plain combination has there
//   follows(now, previous), kFollows
//                              a byte mask whose kFollows bits are all set when now follows previous
//   endsWell(next)             the byte after a block's last unit does not change its line end
//   sameStart(a, b)            a holds the same first five numbers as b
//   last(p), numbers(p, loaded) its sixth number; its six numbers in 16-bit lanes 0..5
#pragma once

#if defined(__SSE2__)

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/check/combination_check.h"
#include "engine/check/simd_numbers.h"

namespace vexaro::check::bulk {

// The small-buffer build reads 128 bytes at a time: its blocks must fit, so that fuzzing reaches them.
#ifdef VEXARO_SMALL_BUFFERS
inline constexpr std::size_t kBlockUnits = 4;
#else
inline constexpr std::size_t kBlockUnits = 16;
#endif

inline __m128i load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// True when each of the 16 bytes minus its lowest allowed value does not exceed its range.
inline int fitting(__m128i bytes, __m128i lowest, __m128i range) {
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets));
}

// Each byte xor its expected value, plus its limit: the high bit is set when the difference
// exceeds 127 - limit (a digit '0' with limit 118 allows 0..9, a line end with 127 only itself).
inline __m128i misfitting(__m128i bytes, __m128i expected, __m128i limits) {
    return _mm_adds_epu8(_mm_xor_si128(bytes, expected), limits);
}
inline constexpr char kTensLimit = 123;  // '0'..'4'
inline constexpr char kOnesLimit = 118;  // '0'..'9'
inline constexpr char kEndLimit = 127;   // the line end itself

// 16-bit lanes all ones where now equals previous, lane kLane excepted: there it holds previous's
// two digits as one number plus one, "07" after "06", "10" after "09".
template <int kLane>
inline __m128i followingInLane(__m128i now, __m128i previous) {
    const auto only = [](short value) {
        return _mm_setr_epi16(kLane == 0 ? value : 0, kLane == 1 ? value : 0, kLane == 2 ? value : 0,
                              kLane == 3 ? value : 0, kLane == 4 ? value : 0, kLane == 5 ? value : 0,
                              kLane == 6 ? value : 0, kLane == 7 ? value : 0);
    };
    // The ones digit is the lane's high byte: one more, or '9' back to '0' and the tens one more.
    const __m128i ones = only(0x0100);
    const __m128i tens = only(static_cast<short>(0x0001 - 0x0900));
    const __m128i step = _mm_sub_epi16(now, previous);
    return _mm_or_si128(_mm_cmpeq_epi16(step, ones), _mm_cmpeq_epi16(step, tens));
}

// Sets the bits of ranks rank .. rank + count - 1 (count below 64); false, changing nothing, when
// one of them was set already.
inline bool markNewRun(RankBitmap& seen, std::uint32_t rank, unsigned count) {
    const std::size_t index = rank >> 6;
    const unsigned offset = rank & 63;
    const std::uint64_t bits = (std::uint64_t{1} << count) - 1;
    std::uint64_t& word = seen[index];
    const std::uint64_t low = bits << offset;
    if (offset + count <= 64) {
        if ((word & low) != 0) return false;
        if (word == 0) seen.written(index);
        word |= low;
        return true;
    }
    // Into the next word, which the last rank's word never needs.
    std::uint64_t& next = seen[index + 1];
    const std::uint64_t high = bits >> (64 - offset);
    if ((word & low) != 0 || (next & high) != 0) return false;
    if (word == 0) seen.written(index);
    if (next == 0) seen.written(index + 1);
    word |= low;
    next |= high;
    return true;
}

// The first pass's units one at a time, from a block's first faulty unit or at the end of a run.
template <typename Unit>
class UnitByUnit {
  public:
    explicit UnitByUnit(RankBitmap& seen) : seen_(seen) {}

    // Takes well-formed units at p before stop, as far as end keeps their loads readable; returns
    // where it stopped. general(p) reports a unit that is not a plain new combination.
    template <typename General>
    const char* take(const char* p, const char* stop, const char* end, General& general) {
        typename Unit::Loaded previous = Unit::none();
        std::uint32_t previousRank = 0;
        int previousLast = 0;
        for (; p < stop && static_cast<std::size_t>(end - p) >= Unit::kReadable; p += Unit::kBytes) {
            const typename Unit::Loaded now = Unit::read(p);
            if (!Unit::wellFormed(p, now)) break;
            const int last = Unit::last(p);
            std::uint32_t rank = 0;
            bool plain = true;
            if (Unit::sameStart(now, previous) && last > previousLast && last <= kHighestNumber) {
                rank = previousRank + static_cast<std::uint32_t>(last - previousLast);
            } else {
                const __m128i numbers = Unit::numbers(p, now);
                plain = simd::plainAscending(numbers);
                if (plain) rank = simd::rankOf(numbers);
            }
            if (plain && markNewRun(seen_, rank, 1)) {
                previous = now;
                previousRank = rank;
                previousLast = last;
                continue;
            }
            general(p);
            previous = Unit::none();
            ++generalUnits;
        }
        return p;
    }

    std::uint64_t generalUnits = 0;

  private:
    RankBitmap& seen_;
};

// What the first pass took of a block: its first units, each a plain new combination, then those
// that need the unit-by-unit way (the one that does not fit, or the run that holds a repeat).
struct BlockTaken {
    std::size_t units;
    std::size_t stuck;
};

// The first unit of the block at p whose bytes do not fit; the last when only the byte after the
// block does not.
template <typename Unit>
std::size_t firstMisfit(const char* p) {
    std::size_t i = 0;
    while (i < kBlockUnits &&
           (_mm_movemask_epi8(Unit::misfits(Unit::read(p + i * Unit::kBytes))) & Unit::kMisfits) == 0)
        ++i;
    if (i == kBlockUnits) return kBlockUnits - 1;
    // A CR alone before a unit that starts with LF is one of a CR LF: the unit before is not taken.
    if (i > 0 && !Unit::endsWell(p + i * Unit::kBytes)) --i;
    return i;
}

// The first pass over one block at p, following the unit last (of rank lastRank) when it can. When
// it takes the whole block, last and lastRank become those of its last unit.
template <typename Unit>
BlockTaken takeBlock(RankBitmap& seen, const char* p, typename Unit::Loaded& last, std::uint32_t& lastRank) {
    __m128i misfits = _mm_setzero_si128();
    unsigned follows = 0;  // bit i: unit i follows the one before it
    typename Unit::Loaded previous = last;
    for (std::size_t i = 0; i < kBlockUnits; ++i) {
        const typename Unit::Loaded now = Unit::read(p + i * Unit::kBytes);
        misfits = _mm_or_si128(misfits, Unit::misfits(now));
        // 0x10000 when every bit that counts is set.
        const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(Unit::follows(now, previous))) |
                              (0xFFFFu & ~static_cast<unsigned>(Unit::kFollows));
        follows |= ((same + 1) >> 16) << i;
        previous = now;
    }
    // The units before the first that does not fit are taken all the same.
    std::size_t plainUnits = kBlockUnits;
    if ((_mm_movemask_epi8(misfits) & Unit::kMisfits) != 0 || !Unit::endsWell(p + kBlockUnits * Unit::kBytes))
        plainUnits = firstMisfit<Unit>(p);
    // The units that start a run: only these need their numbers read and ranked. The ranks come
    // first, each word they mark fetched ahead, so that a file in no order waits for memory once
    // a block rather than once a unit.
    unsigned starts = ~follows & ((1u << plainUnits) - 1);
    std::uint32_t firstRanks[kBlockUnits + 1];
    std::size_t firstUnits[kBlockUnits + 1];
    std::size_t runs = 0;
    if ((starts & 1) == 0) {
        firstRanks[0] = lastRank + 1;
        firstUnits[0] = 0;
        runs = 1;
    }
    for (; starts != 0; starts &= starts - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(starts));
        const char* unit = p + i * Unit::kBytes;
        const __m128i numbers = Unit::numbers(unit, Unit::read(unit));
        if (!simd::plainAscending(numbers)) {
            plainUnits = i;
            break;
        }
        const std::uint32_t rank = simd::rankOf(numbers);
        __builtin_prefetch(&seen[rank >> 6], 1);
        firstRanks[runs] = rank;
        firstUnits[runs++] = i;
    }
    firstUnits[runs] = plainUnits;
    for (std::size_t run = 0; run < runs; ++run) {
        const auto count = static_cast<unsigned>(firstUnits[run + 1] - firstUnits[run]);
        if (!markNewRun(seen, firstRanks[run], count)) return {firstUnits[run], count};
    }
    if (plainUnits < kBlockUnits) return {plainUnits, 1};
    const std::uint32_t rank =
        firstRanks[runs - 1] + static_cast<std::uint32_t>(kBlockUnits - firstUnits[runs - 1]);
    last = previous;
    lastRank = rank - 1;
    return {kBlockUnits, 0};
}

// general(p, unit): the general check of the unit at p, the unit-th of the run.
template <typename Unit, typename General>
std::size_t firstPass(CombinationCheck& check, CombinationTally& tally, const char* data, std::size_t size,
                      General general) {
    RankBitmap& seen = *check.seenWordsInFirstPass();
    constexpr std::size_t kBlockBytes = kBlockUnits * Unit::kBytes;
    constexpr std::size_t kBlockReadable = kBlockBytes - Unit::kBytes + Unit::kReadable;
    auto generalAt = [&](const char* p) { general(p, static_cast<std::uint64_t>(p - data) / Unit::kBytes); };
    UnitByUnit<Unit> single(seen);
    const char* p = data;
    const char* const end = data + size;
    typename Unit::Loaded last = Unit::none();
    std::uint32_t lastRank = 0;
    bool stopped = false;
    while (!stopped && static_cast<std::size_t>(end - p) >= kBlockReadable) {
        const BlockTaken taken = takeBlock<Unit>(seen, p, last, lastRank);
        if (taken.units == kBlockUnits) {
            p += kBlockBytes;
            continue;
        }
        // Blocks go on after what stuck, unless the block was mostly faulty: then the rest of it
        // goes unit by unit, so that a file full of faults costs no more than that way.
        const char* const slowEnd =
            taken.units < kBlockUnits / 8 ? p + kBlockBytes : p + (taken.units + taken.stuck) * Unit::kBytes;
        p = single.take(p + taken.units * Unit::kBytes, slowEnd, end, generalAt);
        stopped = p != slowEnd;
        last = Unit::none();
    }
    if (!stopped) p = single.take(p, end, end, generalAt);
    const std::uint64_t units = static_cast<std::uint64_t>(p - data) / Unit::kBytes;
    check.countWithoutFault(units - single.generalUnits);
    tally.read += units;
    return static_cast<std::size_t>(p - data);
}

// The first pass over units whose lines end with lineEnd alone, LF or CR.
template <template <char> class Unit, typename General>
std::size_t shortEndedFirstPass(CombinationCheck& check, CombinationTally& tally, const char* data,
                                std::size_t size, char lineEnd, General general) {
    if (lineEnd == '\n') return firstPass<Unit<'\n'>>(check, tally, data, size, general);
    return firstPass<Unit<'\r'>>(check, tally, data, size, general);
}

template <typename Unit, typename General>
std::size_t secondPass(CombinationCheck& check, FindingSink& sink, CombinationTally& tally, const char* data,
                       std::size_t size, std::uint64_t firstLine, General general) {
    RankBatch batch(check, sink, Unit::kLines);
    std::size_t taken = 0;
    std::uint64_t line = firstLine;
    while (size - taken >= Unit::kReadable) {
        const typename Unit::Loaded now = Unit::read(data + taken);
        if (!Unit::wellFormed(data + taken, now)) break;
        const __m128i numbers = Unit::numbers(data + taken, now);
        if (simd::plainAscending(numbers)) {
            batch.add(simd::rankOf(numbers), line);
        } else {
            batch.flush();
            general(data + taken, taken / Unit::kBytes);
        }
        taken += Unit::kBytes;
        line += Unit::kLines;
    }
    batch.flush();
    tally.read += (line - firstLine) / Unit::kLines;
    return taken;
}

}  // namespace vexaro::check::bulk

#endif
