#include "runtime/tap_thread.h"

#include <system_error>
#include <utility>

namespace vexaro::runtime {

TapThread::TapThread(ByteTap& tap) : tap_(tap) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the bytes are taken as they come, as without this tap.
    }
}

TapThread::~TapThread() {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        waitIdle(lock);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TapThread::waitIdle(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !busy_; });
}

void TapThread::take(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!thread_.joinable()) {
        tap_.take(bytes);
        return;
    }
    {
        std::unique_lock lock(mutex_);
        waitIdle(lock);
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        pending_ = bytes;
        busy_ = true;
    }
    changed_.notify_all();
}

void TapThread::settle() {
    std::unique_lock lock(mutex_);
    waitIdle(lock);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void TapThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) return;
        const std::string_view bytes = pending_;
        lock.unlock();
        std::exception_ptr failure;
        try {
            tap_.take(bytes);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        // After a failure the rest goes unlooked at: the reader is told at its next call.
        if (failure && !failure_) failure_ = failure;
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace vexaro::runtime
