#include "tests/support/piped_input.h"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>

namespace vexaro::testing {

PipedStandardInput::PipedStandardInput(const std::string& bytes) : saved_(::dup(0)) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe");
    // A reader that stops early closes the pipe under the writer: a failed write, not a signal.
    ::signal(SIGPIPE, SIG_IGN);
    // A writer of its own, so that more than a pipe's worth of bytes does not block the test.
    const int in = ends[1];
    writer_ = std::thread([in, bytes] {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = ::write(in, bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) break;
            done += static_cast<std::size_t>(wrote);
        }
        ::close(in);
    });
    ::dup2(ends[0], 0);
    ::close(ends[0]);
}

PipedStandardInput::~PipedStandardInput() {
    ::dup2(saved_, 0);  // closes the pipe's last reading end, which ends the writer
    ::close(saved_);
    writer_.join();
}

}  // namespace vexaro::testing
