// A tap that runs another one on a thread of its own: the check of a conversion's source looks at
// each buffer while the conversion turns the same bytes into its output, instead of after it. The
// bytes are not copied; the reader settles the tap before it reuses its buffer, so a buffer is
// read by both at once and never changed under either.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>

#include "runtime/input_file.h"

namespace vexaro::runtime {

class TapThread : public ByteTap {
  public:
    explicit TapThread(ByteTap& tap);
    ~TapThread() override;  // waits for the bytes handed over; a failure of theirs is dropped
    TapThread(const TapThread&) = delete;
    TapThread& operator=(const TapThread&) = delete;

    // Hands the bytes to the thread and returns at once; they must stay as they are until settle().
    void take(std::string_view bytes) override;
    // Returns once the inner tap has taken every byte handed over, rethrowing what it threw.
    void settle() override;

  private:
    void run();
    void waitIdle(std::unique_lock<std::mutex>& lock);

    ByteTap& tap_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string_view pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // started once everything it uses exists; none when the system gives none
};

}  // namespace vexaro::runtime
