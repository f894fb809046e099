// How the in-memory calls behave on one run, drawn from the fuzz input: the size of each read and
// write, interrupted calls, and at most one call that fails outright. The same input always gives
// the same schedule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexaro::fuzz {

enum class CallKind { Open, Read, Write, Fsync, Close, Rename };

// A small, fast generator (splitmix64).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // A number from 0 to bound - 1; bound > 0.
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

  private:
    std::uint64_t state_;
};

// FNV-1a over the bytes: the seed of everything a target draws from its input.
std::uint64_t hashOf(std::string_view bytes);

class Schedule {
  public:
    // Every call whole and uninterrupted: the reference run.
    static Schedule whole();
    // Read sizes, short writes and EINTR drawn from the seed; one in four schedules reads a byte
    // at a time.
    static Schedule drawn(std::uint64_t seed);
    // As drawn, and one call of the kinds that can fail (open of the output, read, write, fsync,
    // close, rename) fails, chosen among the first ones made.
    static Schedule failing(std::uint64_t seed);

    // How many of the size bytes asked for this read or write moves (at least 1).
    std::size_t piece(CallKind kind, std::size_t size);
    // True when this call is to return EINTR before doing anything.
    bool interrupted(CallKind kind);
    // True when this call is the one that fails; errorNumber() is its errno.
    bool fails(CallKind kind);
    int errorNumber() const { return error_; }
    bool failed() const { return failed_; }
    std::string describe() const;

  private:
    explicit Schedule(std::uint64_t seed) : random_(seed) {}

    Random random_;
    bool whole_ = true;
    bool byteAtATime_ = false;
    unsigned interruptOneIn_ = 0;  // 0: never
    bool shortWrites_ = false;
    bool failing_ = false;
    CallKind failKind_ = CallKind::Read;
    std::uint64_t failAfter_ = 0;  // calls of that kind to let through first
    std::uint64_t seen_ = 0;
    int error_ = 0;
    bool failed_ = false;
};

}  // namespace vexaro::fuzz
