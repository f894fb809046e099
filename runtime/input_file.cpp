#include "runtime/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/delimiter_search.h"
#include "runtime/device_names.h"
#include "runtime/failure.h"
#include "runtime/files_read.h"
#include "runtime/messages.h"
#include "runtime/path_parts.h"
#include "runtime/standard_input.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool sameIdentity(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Size, last change of the bytes and of the file itself: what a writer cannot help but move.
bool sameState(const struct stat& a, const struct stat& b) {
#ifdef _WIN32
    return a.st_size == b.st_size && a.st_mtime == b.st_mtime;
#else
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec && sameIdentity(a, b);
#endif
}

}  // namespace

InputFile::InputFile(std::string fileName, Accept accept) : fileName_(std::move(fileName)) {
    open(accept);
    if (canReadAgain_) systemCalls().adviseSequentialReading(fd_);
    // Not zeroed: only what has been read or written is ever looked at.
    buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize + kAliasGap);
}

namespace {

// A descriptor the caller already holds, by its name: a process substitution, <(...), gives
// /dev/fd/63. Its pipe has its writer already, as standard input's has; a named FIFO may not.
bool isHandedDescriptor(const std::string& name) {
    return name.starts_with("/dev/fd/") || name.starts_with("/proc/self/fd/");
}

}  // namespace

void InputFile::open(Accept accept) {
    SystemCalls& calls = systemCalls();
    const bool acceptStandardInput = accept == Accept::StandardInputToo;
    if (acceptStandardInput && fileName_ == "-") {
        fd_ = 0;
        ownsFd_ = false;
        fileName_ = kStandardInputName;
        // Even a regular file here is read on from where the descriptor stands, and only once.
        canReadAgain_ = false;
        struct stat info {};
        // A file given as standard input (< A.LOT) is a file read all the same.
        if (calls.fstat(fd_, &info) == 0) reading_ = std::make_unique<ReadingMark>(info, fileName_);
        return;
    }
    if (isDeviceName(fileName_)) throw Failure(messages::cannotOpen(fileName_, messages::kIsDevice));
    if (fileName_.empty()) throw Failure(messages::cannotOpen(fileName_, ENOENT));
    // The folder first, then the file in it. A folder that cannot be opened (one that may be
    // searched but not read, say), or a name that ends in a separator, is opened by its path as
    // before, which also says why a missing one is missing.
    // Standard input's name is opened whole: it stands in no folder one could write beside.
    name_ = namesStandardInput(fileName_) ? std::string() : nameOf(fileName_);
    if (!name_.empty()) {
        const int folder = calls.openFolder(folderOf(fileName_).c_str());
        if (folder >= 0) folder_ = std::make_shared<const OpenFolder>(folder);
    }
    // A FIFO nobody writes to, or a device, must not keep the open waiting for ever.
    fd_ = folder_ ? calls.openReadingAt(folder_->fd(), name_.c_str())
                  : calls.openWithoutWaiting(fileName_.c_str());
    if (fd_ < 0) throw Failure(messages::cannotOpen(fileName_, errno));
    struct stat info {};
    const auto refuse = [&](const std::string& message) {
        calls.close(fd_);
        fd_ = -1;
        throw Failure(message);
    };
    if (calls.fstat(fd_, &info) != 0) refuse(messages::cannotOpen(fileName_, errno));
    if (S_ISDIR(info.st_mode)) refuse(messages::isFolder(fileName_));
    if (!S_ISREG(info.st_mode)) {
        // A pipe Windows gives no identity is standard input only by its name.
        struct stat input {};
        const bool isStandardInput =
            acceptStandardInput &&
            (namesStandardInput(fileName_) || (identityKnown(info) && calls.fstat(0, &input) == 0 &&
                                               input.st_dev == info.st_dev && input.st_ino == info.st_ino));
        canReadAgain_ = false;
        if (isStandardInput) {
            fileName_ = kStandardInputName;
        } else if (!(S_ISFIFO(info.st_mode) &&
                     (accept == Accept::PipeToo || (acceptStandardInput && isHandedDescriptor(fileName_))))) {
            refuse(messages::notRegularFile(fileName_, info.st_mode));
        }
    }
    if (calls.makeReadsWait(fd_) != 0) refuse(messages::cannotOpen(fileName_, errno));
    // No output may be put in its place while it is open, nor by one started meanwhile.
    reading_ = std::make_unique<ReadingMark>(info, fileName_);
    opened_ = info;
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) systemCalls().close(fd_);
}

void InputFile::setTap(ByteTap* tap) {
    tap_ = tap;
    if (tap_ != nullptr && end_ > 0) tap_->take({bytes(), end_});
}

void InputFile::drain() {
    for (;;) {
        begin_ = end_;
        if (!fill()) return;
    }
}

void InputFile::requireUnchanged() {
    if (!canReadAgain_) return;
    SystemCalls& calls = systemCalls();
    struct stat now {};
    struct stat named {};
    const bool unchanged = calls.fstat(fd_, &now) == 0 && sameState(opened_, now) &&
                           (!endOfData_ || bufferStart_ + end_ == static_cast<std::uint64_t>(now.st_size)) &&
                           // A name the system gives no identity for is not taken for another file.
                           (!folder_ || (calls.statThroughAt(folder_->fd(), name_.c_str(), &named) == 0 &&
                                         (!identityKnown(named) || sameIdentity(named, now))));
    if (!unchanged) throw Failure(messages::changedWhileRead(fileName_));
}

InputFile::~InputFile() {
    if (fd_ >= 0 && ownsFd_) systemCalls().close(fd_);
}

void InputFile::failRead(int errorNumber) {
    readFailed_ = true;
    throw Failure(messages::cannotRead(fileName_, errorNumber));
}

bool InputFile::fill() {
    if (endOfData_) return false;
    if (begin_ > 0) {
        std::memmove(bytes(), bytes() + begin_, end_ - begin_);
        end_ -= begin_;
        bufferStart_ += begin_;
        begin_ = 0;
    }
    if (end_ == kBufferSize) return false;
    for (;;) {
        const ssize_t got = systemCalls().read(fd_, bytes() + end_, kBufferSize - end_);
        if (got > 0) {
            if (tap_ != nullptr) tap_->take({bytes() + end_, static_cast<std::size_t>(got)});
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
    return {bytes() + begin_, end_ - begin_};
}

// The one scan under readLine and readField: finds the first byte at which findEnd stops, refilling
// the buffer as needed. A CR at the end of the buffer waits for the byte after it, which may make
// it CR LF. Before each refill, whileUnfinished(scanned, bufferFull) is told how many bytes of the
// item the buffer holds and returns how many of them to drop from its front: a line that fills
// the whole buffer loses its middle, a field grown too long throws.
template <typename WhileUnfinished>
InputFile::ItemEnd InputFile::scanItem(FindEnd findEnd, WhileUnfinished whileUnfinished) {
    std::size_t scanned = 0;  // bytes of the item already known to hold no end
    for (;;) {
        const char* data = bytes() + begin_;
        const std::size_t available = end_ - begin_;
        std::size_t at = scanned + findEnd(data + scanned, available - scanned);
        const bool found = at < available;
        const bool needMore = !found || (data[at] == '\r' && at + 1 == available);
        if (needMore && !endOfData_) {
            scanned = found ? at : available;
            const std::size_t dropped = whileUnfinished(scanned, begin_ == 0 && end_ == kBufferSize);
            begin_ += dropped;
            scanned -= dropped;
            at -= dropped;
            if (fill() || begin_ < end_) continue;
        }
        const char* base = bytes() + begin_;
        const std::size_t avail = end_ - begin_;
        ItemEnd item{std::min(at, avail), 0};
        if (item.length < avail) {
            item.delimiter = 1;
            if (base[item.length] == '\r' && item.length + 1 < avail && base[item.length + 1] == '\n')
                item.delimiter = 2;
        }
        return item;
    }
}

InputFile::Line InputFile::readLine(std::size_t keep) {
    if (atEnd()) throw Failure(messages::readPastEnd(fileName_));
    std::uint64_t droppedLength = 0;
    spill_.clear();
    const ItemEnd item = scanItem(findLineEnd, [&](std::size_t scanned, bool bufferFull) -> std::size_t {
        if (!bufferFull) return 0;
        // The line does not fit: keep what is needed of its head and drop the rest.
        if (spill_.size() < keep) spill_.append(bytes() + begin_, std::min(scanned, keep - spill_.size()));
        droppedLength += scanned;
        return scanned;
    });
    const char* base = bytes() + begin_;
    Line line{};
    line.length = droppedLength + item.length;
    if (droppedLength == 0) {
        line.head = std::string_view(base, std::min(item.length, keep));
    } else {
        if (spill_.size() < keep) spill_.append(base, std::min(item.length, keep - spill_.size()));
        line.head = spill_;
    }
    begin_ += item.length + item.delimiter;
    return line;
}

// A field that fills the buffer has long been refused: scanItem never waits for a full buffer to
// make room for one.
static_assert(InputFile::kMaxFieldLength + 1 < InputFile::kBufferSize);

std::string_view InputFile::readField() {
    if (atEnd()) throw Failure(messages::readPastEnd(fileName_));
    // Blanks before the field, across buffer refills.
    for (;;) {
        while (begin_ < end_ && isBlank(bytes()[begin_])) ++begin_;
        if (begin_ < end_ || !fill()) break;
    }
    const auto tooLong = [this](std::size_t length) {
        if (length > kMaxFieldLength) throw Failure(messages::fieldTooLong(fileName_, kMaxFieldLength));
    };
    const ItemEnd item = scanItem(findFieldEnd, [&](std::size_t scanned, bool) -> std::size_t {
        tooLong(scanned);
        return 0;
    });
    tooLong(item.length);
    const char* data = bytes() + begin_;
    std::size_t kept = item.length;
    while (kept > 0 && isBlank(data[kept - 1])) --kept;
    begin_ += item.length + item.delimiter;
    return {data, kept};
}

}  // namespace vexaro::runtime
