// A file opened for reading, read through one large buffer. Lines end at CR LF, CR alone or LF
// alone; a final line end leaves no empty line behind it. Memory stays bounded whatever the file
// holds: a line longer than the caller needs is skipped past, keeping only its first characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "runtime/buffer_sizes.h"
#include "runtime/files_read.h"
#include "runtime/open_folder.h"

namespace vexaro::runtime {

// Is handed every byte of a file as it is read, once and in order, whoever reads it: a check that
// rides on a conversion's reads.
class ByteTap {
  public:
    virtual ~ByteTap() = default;
    virtual void take(std::string_view bytes) = 0;
};

class InputFile {
  public:
    static constexpr std::size_t kBufferSize = buffer_sizes::kInput;
    // A KORVAL field longer than this cannot be a number of a combination.
    static constexpr std::size_t kMaxFieldLength = buffer_sizes::kLongestField;

    // What may be read besides a regular file.
    enum class Accept {
        RegularFile,       // only a regular file: whatever else (a FIFO, a device) is refused
        PipeToo,           // also a pipe or FIFO, read once as it comes, waiting for its writer
        StandardInputToo,  // also "-", any name that opens the standard input, and a pipe given
                           // as a descriptor (/dev/fd/63 of a process substitution), read as it comes
    };
    // The name standard input goes by in messages and reports.
    static constexpr const char* kStandardInputName = "(entrada estándar)";

    // Opens the file without waiting (a FIFO with no writer never blocks the open), through its
    // folder opened first, so that every read of the operation is of that one file; throws Failure
    // when it is missing, unreadable, a folder or anything else that is not a regular file, unless
    // accept lets a pipe or standard input through. A device (it may never end) is always refused.
    explicit InputFile(std::string fileName, Accept accept = Accept::RegularFile);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The name given, or kStandardInputName for standard input.
    const std::string& fileName() const { return fileName_; }
    // False for standard input ("-", or a name that opens it and is not a regular file) and for a
    // pipe: it is read as it comes, once.
    bool canReadAgain() const { return canReadAgain_; }
    // The folder the file was opened in, for an output written beside it; null for standard input.
    const SharedFolder& folder() const { return folder_; }

    // From now on every byte read goes to tap as well, those already in the buffer first. Only
    // before anything has been dropped from the buffer (peek is fine; a read past the first
    // buffer is not).
    void setTap(ByteTap* tap);
    // Reads the rest of the file without looking at it, so that a tap sees it all.
    void drain();
    // Throws Failure when the file read is no longer what was opened: its size, times or identity
    // changed, or its name now holds another file. For a file read to its end; a pipe passes.
    void requireUnchanged();
    // The file's size when it was opened; 0 for a pipe or standard input.
    std::uint64_t openedSize() const {
        return canReadAgain_ ? static_cast<std::uint64_t>(opened_.st_size) : 0;
    }
    // True once a read has failed (the failure has been thrown).
    bool readFailed() const { return readFailed_; }

    // True once nothing is left to read.
    bool atEnd();

    struct Line {
        std::string_view head;  // the first characters of the line, at most the number asked for
        std::uint64_t length;   // the whole line's length, without its line end
    };
    // Reads the next line and its line end. The head stays valid until the next read.
    // Throws Failure when nothing is left.
    Line readLine(std::size_t keep);

    // Reads the next delimited field: blanks before it are skipped, it ends at a comma, a line end
    // or the end of the file, and the delimiter is consumed. Blanks after it are not part of it.
    // Throws Failure when nothing is left, or when the field exceeds kMaxFieldLength.
    std::string_view readField();

    // Bulk access for scanners: the unread bytes now in memory, refilled when none are; empty at
    // the end of the file. atLeast asks for that many bytes when the file still has them.
    std::string_view peek(std::size_t atLeast = 1);
    void consume(std::size_t count) { begin_ += count; }

  private:
    bool fill();  // moves the unread bytes to the front and reads more; false when none came
    struct ItemEnd {
        std::size_t length;     // bytes of the item now at the front of the unread ones
        std::size_t delimiter;  // bytes of what ends it: 0 at the end of the file, 1, or 2 for CR LF
    };
    using FindEnd = std::size_t (*)(const char* data, std::size_t size);
    template <typename WhileUnfinished>
    ItemEnd scanItem(FindEnd findEnd, WhileUnfinished whileUnfinished);
    [[noreturn]] void failRead(int errorNumber);

    void open(Accept accept);

    // The bytes start this far into the allocation. A large allocation starts just past a page
    // boundary, and a read whose target then lies a few bytes past the file position's place in its
    // page makes the processor's copy trip over its own stores (4 KiB aliasing): reads took five
    // times as long. Half a page apart, they never meet.
    static constexpr std::size_t kAliasGap = 2048;
    char* bytes() const { return buffer_.get() + kAliasGap; }

    std::string fileName_;
    std::string name_;  // the bare name in folder_
    SharedFolder folder_;
    struct stat opened_ {};  // the file as it was when opened
    int fd_ = -1;
    bool ownsFd_ = true;
    bool canReadAgain_ = true;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool endOfData_ = false;
    std::string spill_;  // head of a line longer than the buffer
    ByteTap* tap_ = nullptr;
    std::uint64_t bufferStart_ = 0;  // the file offset of the buffer's first byte
    bool readFailed_ = false;
    // Declared last: it leaves the table of files read before the file is closed.
    std::unique_ptr<ReadingMark> reading_;
};

}  // namespace vexaro::runtime
