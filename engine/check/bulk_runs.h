// The one loop under both rule files for runs of well-formed combinations, whatever their layout:
// a LEGAL line or a KORVAL group, ended by CR LF or by LF or CR alone. The first pass marks the
// ranks of plain combinations (six different numbers of 1..49, ascending) on the spot, keeping the
// bitmap word in a register; a combination with the same first five numbers as the plain one before
// it and a higher last one takes its rank from it. The second pass lets plain ranks wait in a batch,
// so that the bookkeeping of repeats is fetched ahead. Anything else goes to the rules' general
// check of the unit, which reports it.
//
// A Unit gives:
//   kBytes, kReadable, kLines  its size with its line ends, the bytes readable from its start that
//                              its loads need, and the lines it takes
//   Loaded, none()             what load keeps of a unit, and a value that matches no digits
//   load(p, loaded)            true when the unit at p is well formed
//   sameStart(a, b)            a holds the same first five numbers as b
//   last(p), numbers(p, loaded) its sixth number; its six numbers in 16-bit lanes 0..5
#pragma once

#if defined(__SSE2__)

#include <cstddef>
#include <cstdint>

#include "engine/check/combination_check.h"
#include "engine/check/simd_numbers.h"

namespace vexaro::check::bulk {

inline __m128i load16(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// True when each of the 16 bytes minus its lowest allowed value does not exceed its range.
inline int fitting(__m128i bytes, __m128i lowest, __m128i range) {
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets));
}

// general(p, unit): the general check of the unit at p, the unit-th of the run.
template <typename Unit, typename General>
std::size_t firstPass(CombinationCheck& check, CombinationTally& tally, const char* data, std::size_t size,
                      General general) {
    SeenCursor seen(check.seenWordsInFirstPass());
    std::uint64_t generalUnits = 0;
    const char* p = data;
    const char* const end = data + size;
    typename Unit::Loaded previous = Unit::none();
    typename Unit::Loaded now;
    std::uint32_t previousRank = 0;
    int previousLast = 0;
    for (; static_cast<std::size_t>(end - p) >= Unit::kReadable && Unit::load(p, now); p += Unit::kBytes) {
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
        if (plain && seen.markNew(rank)) {
            previous = now;
            previousRank = rank;
            previousLast = last;
            continue;
        }
        seen.store();
        general(p, static_cast<std::uint64_t>(p - data) / Unit::kBytes);
        seen.reload();
        previous = Unit::none();
        ++generalUnits;
    }
    seen.store();
    const std::uint64_t units = static_cast<std::uint64_t>(p - data) / Unit::kBytes;
    check.countWithoutFault(units - generalUnits);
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
    typename Unit::Loaded now;
    while (size - taken >= Unit::kReadable && Unit::load(data + taken, now)) {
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
