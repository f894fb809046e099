// The one loop under both rule files for runs of well-formed combinations, whatever their layout:
// a LEGAL line or a KORVAL group, ended by CR LF or by LF or CR alone.
//
// The first pass takes blocks of kBlockUnits units. Each unit is loaded once: its bytes are
// checked against their places (a tens digit up to 4, a ones digit, the line ends), and compared
// with the unit before it, which it follows when its rank is one more: a KORVAL group when its first
// five numbers are the same and its last one is one higher, a LEGAL line when it is the next
// combination in lexicographic order (block_scan.h). The units before the first whose bytes do not fit then
// hold runs of consecutive ranks: only the first unit of each run needs its rank, and each run's bits are set
// with one mask. What stops a block (a byte out of place, a number out of order, a rank seen before) goes
// unit by unit, and blocks go on after it: a plain combination (six different numbers of 1..49, ascending) is
// marked on the spot, and one with the same first five numbers as the plain one before it and a higher last
// one takes its rank from it; the rest goes to the rules' general check of the unit, which reports it. The
// second pass lets plain ranks wait in a batch, so that the bookkeeping of repeats is fetched ahead.
//
// A Unit gives:
//   kBytes, kReadable, kLines  its size with its line ends, the bytes readable from its start that
//                              its loads need, and the lines it takes
//   Loaded, none(), read(p)    what is loaded of a unit, a value no unit follows, and the loads
//   wellFormed(p, loaded)      true when the unit at p is well formed
//   (block_scan.h)             the places of its bytes and how a unit follows the one before
//   endsWell(next)             the byte after a block's last unit does not change its line end
//   sameStart(a, b)            a holds the same first five numbers as b
//   last(p), numbers(p, loaded) its sixth number; its six numbers in 16-bit lanes 0..5
#pragma once

#if defined(__SSE2__)

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/check/block_scan.h"
#include "engine/check/combination_check.h"
#include "engine/check/simd_numbers.h"

namespace vexaro::check::bulk {

// True when each of the 16 bytes minus its lowest allowed value does not exceed its range.
inline int fitting(__m128i bytes, __m128i lowest, __m128i range) {
    const __m128i offsets = _mm_sub_epi8(bytes, lowest);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offsets, range), offsets));
}

// Out of the loops: a word is written the first time once in 64 ranks at most.
[[gnu::noinline]] inline void noteWritten(RankBitmap& seen, std::size_t index) {
    seen.written(index);
}

// Sets the bits of ranks rank .. rank + count - 1 (count below 64); false, changing nothing, when
// one of them was set already.
[[gnu::always_inline]] inline bool markNewRun(RankBitmap& seen, std::uint32_t rank, unsigned count) {
    const std::size_t index = rank >> 6;
    const unsigned offset = rank & 63;
    const std::uint64_t bits = (std::uint64_t{1} << count) - 1;
    std::uint64_t& word = seen[index];
    const std::uint64_t low = bits << offset;
    if (offset + count <= 64) {
        if ((word & low) != 0) return false;
        if (word == 0) noteWritten(seen, index);
        word |= low;
        return true;
    }
    // Into the next word, which the last rank's word never needs.
    std::uint64_t& next = seen[index + 1];
    const std::uint64_t high = bits >> (64 - offset);
    if ((word & low) != 0 || (next & high) != 0) return false;
    if (word == 0) noteWritten(seen, index);
    if (next == 0) noteWritten(seen, index + 1);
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

// Marks the runs of the block at p that start at starts (a run from its first unit follows
// lastRank unless bit 0 is set) and end at plainUnits. False, with what stuck in taken, when a
// start is not a plain combination or a run holds a rank seen before; else lastRank of the last.
template <typename Unit>
bool markInTurn(RankBitmap& seen, const char* p, unsigned starts, std::size_t& plainUnits,
                std::uint32_t previousRank, std::uint32_t& lastRank, BlockTaken& taken) {
    std::uint32_t runRank = previousRank + 1;
    std::size_t runFirst = 0;
    const auto markRun = [&](std::size_t next) {
        const auto count = static_cast<unsigned>(next - runFirst);
        if (count == 0 || markNewRun(seen, runRank, count)) return true;
        taken = {runFirst, count};
        return false;
    };
    for (; starts != 0; starts &= starts - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(starts));
        if (!markRun(i)) return false;
        const char* unit = p + i * Unit::kBytes;
        const __m128i numbers = Unit::numbers(unit, Unit::read(unit));
        if (!simd::plainAscending(numbers)) {
            plainUnits = i;
            taken = {i, 1};
            return false;
        }
        runRank = simd::rankOf(numbers);
        runFirst = i;
    }
    if (!markRun(plainUnits)) return false;
    lastRank = runRank + static_cast<std::uint32_t>(plainUnits - runFirst) - 1;
    if (plainUnits < kBlockUnits) taken = {plainUnits, 1};
    return plainUnits == kBlockUnits;
}

// The same, the ranks of the starts found first and their words fetched ahead.
template <typename Unit>
bool markRanksFirst(RankBitmap& seen, const char* p, unsigned starts, std::size_t& plainUnits,
                    std::uint32_t previousRank, std::uint32_t& lastRank, BlockTaken& taken) {
    std::uint32_t firstRanks[kBlockUnits + 1];
    std::size_t firstUnits[kBlockUnits + 1];
    std::size_t runs = 0;
    if ((starts & 1) == 0) {
        firstRanks[0] = previousRank + 1;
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
        if (count == 0 || markNewRun(seen, firstRanks[run], count)) continue;
        taken = {firstUnits[run], count};
        return false;
    }
    if (plainUnits < kBlockUnits) {
        taken = {plainUnits, 1};
        return false;
    }
    lastRank = firstRanks[runs - 1] + static_cast<std::uint32_t>(kBlockUnits - firstUnits[runs - 1]) - 1;
    return true;
}

// A whole block of plain combinations that no unit follows, a file in no order: each rank found
// and its word fetched, then each bit tested and set alone. With kLook, the block's bytes have not
// been looked at: a byte out of place counts as a unit that is not plain. False, changing nothing,
// when a unit is not a plain combination (the look and markRanksFirst find which); false with what
// stuck in taken when a rank was seen before.
// Fetches the word of rank ahead. The rank of a unit that is not plain may be anything: the address
// is worked out as a number, never a pointer past the bitmap, and a prefetch never faults.
inline void fetchWord(RankBitmap& seen, std::uint32_t rank) {
    const std::uintptr_t at =
        reinterpret_cast<std::uintptr_t>(seen.words()) + (rank >> 6) * sizeof(std::uint64_t);
    __builtin_prefetch(reinterpret_cast<const void*>(at), 1);  // NOLINT(performance-no-int-to-ptr)
}

// The bits of ranks found, one at a time.
inline bool markEach(RankBitmap& seen, const std::uint32_t* ranks, BlockTaken& taken) {
    std::uint64_t* const words = seen.words();
    for (std::size_t i = 0; i < kBlockUnits; ++i) {
        std::uint64_t& word = words[ranks[i] >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (ranks[i] & 63);
        if ((word & bit) != 0) {
            taken = {i, 1};
            return false;
        }
        if (word == 0) noteWritten(seen, ranks[i] >> 6);
        word |= bit;
    }
    return true;
}

// The same for LEGAL lines with AVX2, two lines at a time, their bytes always looked at.
template <typename Unit>
[[gnu::target("avx2")]] bool markApartWide(RankBitmap& seen, const char* p, std::uint32_t& lastRank,
                                           BlockTaken& taken) {
    std::uint32_t ranks[kBlockUnits];
    const __m256i expected = bothHalves(Unit::expected(0), Unit::expected(0));
    const __m256i limits = bothHalves(Unit::limits(0), Unit::limits(0));
    const __m256i firstSeven =
        _mm256_setr_epi16(-1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, 0);
    const __m256i aboveHighest =
        _mm256_setr_epi16(0, 0, 0, 0, 0, 0, 0, kHighestNumber + 1, 0, 0, 0, 0, 0, 0, 0, kHighestNumber + 1);
    const __m256i pairWeights = _mm256_setr_epi16(
        simd::detail::kPairStride, 1, simd::detail::kPairStride, 1, simd::detail::kPairStride, 1, 0, 0,
        simd::detail::kPairStride, 1, simd::detail::kPairStride, 1, simd::detail::kPairStride, 1, 0, 0);
    __m256i misfits = _mm256_setzero_si256();
    unsigned ascending = 0xFFFFFFFFu;
    for (std::size_t j = 0; j < kBlockUnits; j += 2) {
        const __m256i now = bothHalves(load16(p + j * Unit::kBytes), load16(p + (j + 1) * Unit::kBytes));
        misfits = _mm256_or_si256(misfits, _mm256_adds_epu8(_mm256_xor_si256(now, expected), limits));
        // Cut to 49 as in markApart; bytes below '0' give numbers below 0, cut to 49 as well.
        const __m256i numbers = _mm256_min_epu16(numbersOf(now), _mm256_set1_epi16(kHighestNumber));
        const __m256i framed =
            _mm256_or_si256(_mm256_and_si256(_mm256_slli_si256(numbers, 2), firstSeven), aboveHighest);
        ascending &= static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_cmpgt_epi16(_mm256_srli_si256(framed, 2), framed)));
        alignas(32) std::uint32_t pairs[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(pairs), _mm256_madd_epi16(numbers, pairWeights));
        for (std::size_t half = 0; half < 2; ++half) {
            const std::uint32_t* pair = pairs + 4 * half;
            const std::uint32_t colex = simd::detail::kPairRanks[0][pair[0]] +
                                        simd::detail::kPairRanks[1][pair[1]] +
                                        simd::detail::kPairRanks[2][pair[2]];
            ranks[j + half] = kCombinationCount - 1 - colex;
            fetchWord(seen, ranks[j + half]);
        }
    }
    const auto counted = static_cast<unsigned>(Unit::misfitBits(0)) * 0x10001u;
    const bool plain = (static_cast<unsigned>(_mm256_movemask_epi8(misfits)) & counted) == 0 &&
                       (ascending & 0x3FFF3FFFu) == 0x3FFF3FFFu &&
                       Unit::endsWell(p + kBlockUnits * Unit::kBytes);
    if (!plain || !markEach(seen, ranks, taken)) return false;
    lastRank = ranks[kBlockUnits - 1];
    return true;
}

template <typename Unit, bool kLook>
bool markApart(RankBitmap& seen, const char* p, std::uint32_t& lastRank, BlockTaken& taken) {
    if constexpr (Unit::kLoads == 1) {
        if (wideScans()) return markApartWide<Unit>(seen, p, lastRank, taken);
    }
    std::uint32_t ranks[kBlockUnits];
    bool plain = true;
    __m128i misfits[Unit::kLoads] = {};
    for (std::size_t i = 0; i < kBlockUnits; ++i) {
        const char* unit = p + i * Unit::kBytes;
        const typename Unit::Loaded loaded = Unit::read(unit);
        if constexpr (kLook) {
            for (std::size_t k = 0; k < Unit::kLoads; ++k)
                misfits[k] = _mm_or_si128(
                    misfits[k], misfitting(Unit::part(loaded, k), Unit::expected(k), Unit::limits(k)));
        }
        // Bytes not looked at may give any number from 0 up: those above 49 are cut to it, so that
        // the lookups stay in their tables. The ranks of a block whose bytes do not fit are never used.
        const __m128i numbers =
            kLook ? _mm_min_epi16(Unit::numbers(unit, loaded), _mm_set1_epi16(kHighestNumber))
                  : Unit::numbers(unit, loaded);
        plain &= simd::plainAscending(numbers);
        ranks[i] = simd::rankOf(numbers);
        fetchWord(seen, ranks[i]);
    }
    if constexpr (kLook) {
        for (std::size_t k = 0; k < Unit::kLoads; ++k)
            plain &= (_mm_movemask_epi8(misfits[k]) & Unit::misfitBits(k)) == 0;
        plain &= Unit::endsWell(p + kBlockUnits * Unit::kBytes);
    }
    if (!plain || !markEach(seen, ranks, taken)) return false;
    lastRank = ranks[kBlockUnits - 1];
    return true;
}

// The first pass over one block at p, following the unit last (of rank lastRank) when it can. When
// it takes the whole block, last and lastRank become those of its last unit. apart: the blocks
// before were in no order, so this one is ranked without the look at its bytes first, and goes the
// usual way only when a unit does not fit, or once in kApartBlocks blocks, to see whether the file
// is still in no order.
inline constexpr unsigned kApartBlocks = 16;
template <typename Unit>
BlockTaken takeBlock(RankBitmap& seen, const char* p, typename Unit::Loaded& last, std::uint32_t& lastRank,
                     unsigned& apart) {
    BlockTaken taken{};
    std::uint32_t rank = 0;
    const auto takeAll = [&] {
        last = Unit::read(p + (kBlockUnits - 1) * Unit::kBytes);
        lastRank = rank;
        return BlockTaken{kBlockUnits, 0};
    };
    if (apart != 0) {
        --apart;
        if (markApart<Unit, true>(seen, p, rank, taken)) return takeAll();
        if (taken.stuck != 0) return taken;
        apart = 0;
    }
    const BlockScan scan = wideScans() ? scanBlockWide<Unit>(p, last) : scanBlock<Unit>(p, last);
    const unsigned follows = scan.follows;
    // The units before the first that does not fit are taken all the same.
    std::size_t plainUnits = kBlockUnits;
    if (scan.misfit || !Unit::endsWell(p + kBlockUnits * Unit::kBytes)) plainUnits = firstMisfit<Unit>(p);
    // The units that start a run: only these need their numbers read and ranked.
    const unsigned starts = ~follows & ((1u << plainUnits) - 1);
    // No unit follows another: a file in no order. The ranks come first, each word they mark
    // fetched ahead, so that the block waits for memory once rather than once a unit.
    const bool ranksFirst = follows == 0;
    if (ranksFirst && plainUnits == kBlockUnits) {
        if (markApart<Unit, false>(seen, p, rank, taken)) {
            apart = kApartBlocks - 1;
            return takeAll();
        }
        if (taken.stuck != 0) return taken;
    }
    if (ranksFirst ? !markRanksFirst<Unit>(seen, p, starts, plainUnits, lastRank, rank, taken)
                   : !markInTurn<Unit>(seen, p, starts, plainUnits, lastRank, rank, taken))
        return taken;
    return takeAll();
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
    unsigned apart = 0;
    while (!stopped && static_cast<std::size_t>(end - p) >= kBlockReadable) {
        const BlockTaken taken = takeBlock<Unit>(seen, p, last, lastRank, apart);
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
