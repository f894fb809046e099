#include "runtime/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "runtime/failure.h"
#include "runtime/line_end_search.h"
#include "runtime/messages.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

InputFile::InputFile(std::string fileName, Accept accept) : fileName_(std::move(fileName)) {
    open(accept);
#ifdef POSIX_FADV_SEQUENTIAL
    if (canReadAgain_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    // Not zeroed: only what has been read or written is ever looked at.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
}

void InputFile::open(Accept accept) {
    SystemCalls& calls = systemCalls();
    const bool acceptStandardInput = accept == Accept::StandardInputToo;
    if (acceptStandardInput && fileName_ == "-") {
        fd_ = 0;
        ownsFd_ = false;
        fileName_ = kStandardInputName;
        // Even a regular file here is read on from where the descriptor stands, and only once.
        canReadAgain_ = false;
        return;
    }
    // A FIFO nobody writes to, or a device, must not keep the open waiting for ever.
    fd_ = calls.openWithoutWaiting(fileName_.c_str());
    if (fd_ < 0) throw Failure(messages::cannotOpen(fileName_, fileName_.empty() ? ENOENT : errno));
    struct stat info {};
    const auto refuse = [&](std::string message) {
        calls.close(fd_);
        fd_ = -1;
        throw Failure(std::move(message));
    };
    if (calls.fstat(fd_, &info) != 0) refuse(messages::cannotOpen(fileName_, errno));
    if (S_ISDIR(info.st_mode)) refuse(messages::isFolder(fileName_));
    if (!S_ISREG(info.st_mode)) {
        struct stat input {};
        const bool isStandardInput = acceptStandardInput && calls.fstat(0, &input) == 0 &&
                                     input.st_dev == info.st_dev && input.st_ino == info.st_ino;
        canReadAgain_ = false;
        if (isStandardInput) {
            fileName_ = kStandardInputName;
        } else if (!(accept == Accept::PipeToo && S_ISFIFO(info.st_mode))) {
            refuse(messages::notRegularFile(fileName_, info.st_mode));
        }
    }
    if (calls.makeReadsWait(fd_) != 0) refuse(messages::cannotOpen(fileName_, errno));
}

InputFile::~InputFile() {
    if (fd_ >= 0 && ownsFd_) systemCalls().close(fd_);
}

void InputFile::failRead(int errorNumber) const {
    throw Failure(messages::cannotRead(fileName_, errorNumber));
}

bool InputFile::fill() {
    if (endOfData_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == kBufferSize) return false;
    for (;;) {
        const ssize_t got = systemCalls().read(fd_, buffer_.get() + end_, kBufferSize - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            endOfData_ = true;
            return false;
        }
        if (errno != EINTR) failRead(errno);
    }
}

bool InputFile::atEnd() {
    return begin_ == end_ && !fill();
}

std::string_view InputFile::peek(std::size_t atLeast) {
    if (atLeast > kBufferSize) atLeast = kBufferSize;
    while (end_ - begin_ < atLeast && fill()) {
    }
    return {buffer_.get() + begin_, end_ - begin_};
}

InputFile::Line InputFile::readLine(std::size_t keep) {
    if (atEnd()) throw Failure(messages::readPastEnd(fileName_));
    std::uint64_t spilledLength = 0;
    spill_.clear();
    std::size_t scanned = 0;  // bytes of the line already known to hold no line end
    for (;;) {
        const char* data = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const std::size_t at = scanned + findLineEnd(data + scanned, available - scanned);
        const bool found = at < available;
        // A CR at the very end may be the first half of CR LF: look further before deciding.
        const bool needMore = !found || (data[at] == '\r' && at + 1 == available && !endOfData_);
        if (needMore && !endOfData_) {
            if (begin_ == 0 && end_ == kBufferSize) {
                // The line does not fit: keep what is needed of its head and drop the rest.
                const std::size_t piece = found ? at : available;
                if (spill_.size() < keep) spill_.append(data, std::min(piece, keep - spill_.size()));
                spilledLength += piece;
                begin_ += piece;
                scanned = 0;
            } else {
                scanned = found ? at : available;
            }
            if (fill() || begin_ < end_) continue;
        }
        const char* base = buffer_.get() + begin_;
        const std::size_t avail = end_ - begin_;
        const std::size_t lineLength = std::min(at, avail);
        std::size_t terminator = 0;
        if (lineLength < avail) {
            terminator = 1;
            if (base[lineLength] == '\r' && lineLength + 1 < avail && base[lineLength + 1] == '\n')
                terminator = 2;
        }
        Line line{};
        line.length = spilledLength + lineLength;
        if (spilledLength == 0 && spill_.empty()) {
            line.head = std::string_view(base, std::min(lineLength, keep));
        } else {
            if (spill_.size() < keep) spill_.append(base, std::min(lineLength, keep - spill_.size()));
            line.head = spill_;
        }
        begin_ += lineLength + terminator;
        return line;
    }
}

std::string_view InputFile::readField() {
    if (atEnd()) throw Failure(messages::readPastEnd(fileName_));
    // Blanks before the field, across buffer refills.
    for (;;) {
        while (begin_ < end_ && isBlank(buffer_[begin_])) ++begin_;
        if (begin_ < end_ || !fill()) break;
    }
    std::size_t scanned = 0;
    for (;;) {
        const char* data = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const std::size_t at = scanned + findFieldEnd(data + scanned, available - scanned);
        const bool found = at < available;
        const bool needMore = !found || (data[at] == '\r' && at + 1 == available);
        if (needMore && !endOfData_) {
            if (at > kMaxFieldLength) throw Failure(messages::fieldTooLong(fileName_, kMaxFieldLength));
            scanned = found ? at : available;
            if (fill()) continue;
        }
        data = buffer_.get() + begin_;
        const std::size_t avail = end_ - begin_;
        const std::size_t length = std::min(at, avail);
        if (length > kMaxFieldLength) throw Failure(messages::fieldTooLong(fileName_, kMaxFieldLength));
        std::size_t delimiter = 0;
        if (length < avail) {
            delimiter = 1;
            if (data[length] == '\r' && length + 1 < avail && data[length + 1] == '\n') delimiter = 2;
        }
        std::size_t kept = length;
        while (kept > 0 && isBlank(data[kept - 1])) --kept;
        begin_ += length + delimiter;
        return {data, kept};
    }
}

}  // namespace vexaro::runtime
