// What the load tests share: the figures they watch in their own process (open descriptors and
// resident memory, from /proc/self), a folder where thousands of conversions do not wait on the
// disk, and system calls whose fsync returns at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "runtime/system_calls.h"

namespace vexaro::load {

// The entries of /proc/self/fd, less the one that reading the folder itself opens.
std::size_t openDescriptors();

// Resident set size, from /proc/self/statm.
std::uint64_t residentBytes();

// True in a build with AddressSanitizer, which keeps freed memory in quarantine: resident memory
// grows there whatever the program does, so only descriptors are compared.
inline constexpr bool kMemoryGrowsByDesign =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// A fresh folder that is the current folder for the object's lifetime, on tmpfs (/dev/shm) where
// there is one: there a conversion's fsync and its rename over an old file cost nothing, and the
// disk is not what a load test is about. Removed afterwards.
// How many operations a load test runs: 10,000, or 1,000 in a sanitizer build, which runs every
// call ten to fifty times slower and compares no memory figures anyway.
inline constexpr int kOperations = kMemoryGrowsByDesign ? 1'000 : 10'000;

class QuickFolder {
  public:
    QuickFolder();
    ~QuickFolder();
    QuickFolder(const QuickFolder&) = delete;
    QuickFolder& operator=(const QuickFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The real system calls, except that fsync returns at once, for the same reason.
class QuickSyncCalls : public runtime::SystemCalls {
  public:
    int fsync(int) override { return 0; }
    void startWriteback(int, std::uint64_t, std::uint64_t) override {}
};

}  // namespace vexaro::load
