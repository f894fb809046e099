#include "runtime/tap_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// Copies what it is handed, late: a reader that reused its buffer before settling would show here
// as bytes of the next read in place of the ones handed over.
class LateCopy : public ByteTap {
  public:
    void take(std::string_view bytes) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        copied += bytes;
        if (++takes == failAt) throw Failure("falla la comprobación");
    }
    std::string copied;
    int takes = 0;
    int failAt = 0;
};

// Lines of changing digits, so that any byte out of place shows.
std::string digitLines(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i) bytes += std::to_string(i * 7919 % 100000) + "\r\n";
    bytes.resize(size);
    return bytes;
}

TEST(TapThread, HandsEveryByteInOrderWhileTheReaderGoesOn) {
    constexpr std::size_t kBuffer = InputFile::kBufferSize;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kBuffer - 1, kBuffer, 3 * kBuffer + 5}) {
        TemporaryFolder folder;
        const std::string bytes = digitLines(size);
        writeFile("A.LOT", bytes);
        LateCopy copy;
        {
            InputFile input("A.LOT");
            input.peek();  // a tap set after the first read gets the buffer's bytes first
            TapThread thread(copy);
            input.setTap(&thread);
            while (!input.atEnd()) input.readLine(64);
            thread.settle();
        }
        // Whole bytes compared; a diff of megabytes would not be read.
        EXPECT_TRUE(copy.copied == bytes) << size << " bytes, " << copy.copied.size() << " handed over";
    }
}

TEST(TapThread, WhatTheTapThrowsReachesTheReader) {
    TemporaryFolder folder;
    writeFile("A.LOT", digitLines(4 * InputFile::kBufferSize));
    LateCopy copy;
    copy.failAt = 2;
    InputFile input("A.LOT");
    TapThread thread(copy);
    input.setTap(&thread);
    try {
        input.drain();
        thread.settle();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "falla la comprobación");
    }
    EXPECT_EQ(copy.takes, 2);
}

}  // namespace
}  // namespace vexaro::runtime
