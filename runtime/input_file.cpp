#include "runtime/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "runtime/failure.h"
#include "runtime/messages.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Index of the first CR or LF in [data, data + size), or size.
std::size_t findLineEnd(const char* data, std::size_t size) {
    const void* cr = std::memchr(data, '\r', size);
    std::size_t limit = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data) : size;
    const void* lf = std::memchr(data, '\n', limit);
    return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : limit;
}

// Index of the first comma, CR or LF, or size.
std::size_t findFieldEnd(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == ',' || isLineEnd(c)) return i;
    }
    return size;
}

}  // namespace

InputFile::InputFile(std::string fileName) : fileName_(std::move(fileName)) {
    SystemCalls& calls = systemCalls();
    fd_ = calls.open(fileName_.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd_ < 0) throw Failure(messages::cannotOpen(fileName_, fileName_.empty() ? ENOENT : errno));
    struct stat info {};
    if (calls.fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        calls.close(fd_);
        fd_ = -1;
        throw Failure(messages::isFolder(fileName_));
    }
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    buffer_ = std::make_unique<char[]>(kBufferSize);
}

InputFile::~InputFile() {
    if (fd_ >= 0) systemCalls().close(fd_);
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
