/*
 * Decides, call by call, how the in-memory system calls behave. A factory draws the settings of a
 * schedule from its seed; piece and interrupted then go on drawing from the same generator, so the
 * answers depend on the order of the calls as well as on the seed. fails draws nothing: it counts
 * calls of one kind.
 */
#include "tests/fuzz/schedule.h"

#include <cerrno>

namespace vexaro::fuzz {

std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t hashOf(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
        // change the high bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

Schedule Schedule::whole() {
    return Schedule(0);
}

Schedule Schedule::drawn(std::uint64_t seed) {
    Schedule schedule(seed);
    schedule.whole_ = false;
    schedule.byteAtATime_ = schedule.random_.below(4) == 0;
    // Either 0 or 2 to 7, never 1: one in one would interrupt every call, and a caller that
    // retries on EINTR would never get through.
    schedule.interruptOneIn_ =
        schedule.random_.below(2) == 0 ? 0 : 2 + static_cast<unsigned>(schedule.random_.below(6));
    schedule.shortWrites_ = schedule.random_.below(2) == 0;
    return schedule;
}

Schedule Schedule::failing(std::uint64_t seed) {
    Schedule schedule = drawn(seed ^ 0x5EEDF00DULL);
    constexpr CallKind kKinds[] = {CallKind::Open,  CallKind::Read,  CallKind::Write,
                                   CallKind::Fsync, CallKind::Close, CallKind::Rename};
    constexpr int kErrors[] = {EIO, ENOSPC, EDQUOT, EACCES, EFBIG, EROFS};
    schedule.failing_ = true;
    schedule.failKind_ = kKinds[schedule.random_.below(std::size(kKinds))];
    schedule.failAfter_ = schedule.random_.below(schedule.failKind_ == CallKind::Open ? 4 : 12);
    schedule.error_ = kErrors[schedule.random_.below(std::size(kErrors))];
    return schedule;
}

std::size_t Schedule::piece(CallKind kind, std::size_t size) {
    // Sizes 0 and 1 leave nothing to draw, and below(0) would divide by zero.
    if (whole_ || size <= 1) return size;
    if (kind == CallKind::Read) {
        if (byteAtATime_) return 1;
        // At most 200 bytes: a request for 4096 moves 1 to 200, one for 50 moves 1 to 50.
        return 1 + static_cast<std::size_t>(random_.below(size < 200 ? size : 200));
    }
    if (kind == CallKind::Write && shortWrites_) return 1 + static_cast<std::size_t>(random_.below(size));
    return size;
}

bool Schedule::interrupted(CallKind kind) {
    if (whole_ || interruptOneIn_ == 0) return false;
    if (kind != CallKind::Read && kind != CallKind::Write) return false;
    return random_.below(interruptOneIn_) == 0;
}

bool Schedule::fails(CallKind kind) {
    if (!failing_ || failed_ || kind != failKind_) return false;
    // With failAfter_ at 2, calls one and two pass and the third fails; failed_ then lets all
    // later ones through.
    if (seen_++ < failAfter_) return false;
    failed_ = true;
    return true;
}

std::string Schedule::describe() const {
    if (whole_) return "whole reads and writes";
    std::string text = byteAtATime_ ? "reads of 1 byte" : "reads of random sizes";
    text += shortWrites_ ? ", short writes" : ", whole writes";
    text += interruptOneIn_ ? ", EINTR one call in " + std::to_string(interruptOneIn_) : ", no EINTR";
    if (failing_) {
        // Indexed by CallKind, so the names have to stay in the order of the enum.
        static const char* const kNames[] = {"open", "read", "write", "fsync", "close", "rename"};
        text += std::string(", call ") + std::to_string(failAfter_ + 1) + " of " +
                kNames[static_cast<int>(failKind_)] + " fails with errno " + std::to_string(error_) +
                (failed_ ? "" : " (never reached)");
    }
    return text;
}

}  // namespace vexaro::fuzz
