// A file opened for reading, read through one large buffer. Lines end at CR LF, CR alone or LF
// alone; a final line end leaves no empty line behind it. Memory stays bounded whatever the file
// holds: a line longer than the caller needs is skipped past, keeping only its first characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vexaro::runtime {

class InputFile {
  public:
#ifdef VEXARO_SMALL_BUFFERS
    // A build for fuzzing and for tests of the buffer edges: every line and field crosses them.
    // 128 is the least the readers allow (the verification looks at the first 65 bytes at once),
    // and a line of six fields of the longest kind must fit OutputFile's small buffer.
    static constexpr std::size_t kBufferSize = 128;
    static constexpr std::size_t kMaxFieldLength = 8;
#else
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;
    // A KORVAL field longer than this cannot be a number of a combination.
    static constexpr std::size_t kMaxFieldLength = 64 * 1024;
#endif

    // Opens the file; throws Failure when it is missing, unreadable or a folder.
    explicit InputFile(std::string fileName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& fileName() const {
        return fileName_;
    }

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
    void consume(std::size_t count) {
        begin_ += count;
    }

  private:
    bool fill();  // moves the unread bytes to the front and reads more; false when none came
    [[noreturn]] void failRead(int errorNumber) const;

    std::string fileName_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool endOfData_ = false;
    std::string spill_;  // head of a line longer than the buffer
};

}  // namespace vexaro::runtime
