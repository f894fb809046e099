// Writes the largest combination files there can be, for the benchmark:
//   make_full_space legal FILE [END]  all 13,983,816 combinations of 6/49 as LEGAL lines (195,773,424 bytes)
//   make_full_space korval FILE [END] the same combinations as KORVAL lines (335,611,584 bytes)
//                                     END is crlf (the default), lf or cr: the line end written
//   make_full_space no-line-end FILE [BYTES]
//                                     BYTES (default 1 GiB) of digits with no line end at all
// Combinations come in lexicographic order: 010203040506, 010203040507, ... 444546474849.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kHighest = 49;
constexpr std::size_t kBufferSize = 4u << 20;

// Collects bytes in a large buffer and hands them to write(2) in big blocks.
class BufferedFile {
  public:
    explicit BufferedFile(const char* path) : path_(path) {
        fd_ = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) fail("cannot create");
        buffer_.reserve(kBufferSize);
    }
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;
    ~BufferedFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    void append(const char* bytes, std::size_t count) {
        if (buffer_.size() + count > kBufferSize) flush();
        buffer_.insert(buffer_.end(), bytes, bytes + count);
    }

    void finish() {
        flush();
        if (::close(fd_) != 0) fail("cannot close");
        fd_ = -1;
    }

  private:
    void flush() {
        const char* next = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0) {
            const ssize_t written = ::write(fd_, next, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) fail("cannot write");
            next += written;
            left -= static_cast<std::size_t>(written);
        }
        buffer_.clear();
    }

    [[noreturn]] void fail(const char* what) const {
        std::fprintf(stderr, "make_full_space: %s %s: %s\n", what, path_.c_str(), std::strerror(errno));
        std::exit(1);
    }

    std::string path_;
    int fd_ = -1;
    std::vector<char> buffer_;
};

// Calls emit(numbers) for every combination of six numbers out of 1..49, in lexicographic order.
template <typename Emit>
std::uint64_t forEachCombination(Emit emit) {
    std::uint64_t count = 0;
    int n[6];
    for (n[0] = 1; n[0] <= kHighest - 5; ++n[0])
        for (n[1] = n[0] + 1; n[1] <= kHighest - 4; ++n[1])
            for (n[2] = n[1] + 1; n[2] <= kHighest - 3; ++n[2])
                for (n[3] = n[2] + 1; n[3] <= kHighest - 2; ++n[3])
                    for (n[4] = n[3] + 1; n[4] <= kHighest - 1; ++n[4])
                        for (n[5] = n[4] + 1; n[5] <= kHighest; ++n[5]) {
                            emit(n);
                            ++count;
                        }
    return count;
}

void putTwoDigits(char* at, int number) {
    at[0] = static_cast<char>('0' + number / 10);
    at[1] = static_cast<char>('0' + number % 10);
}

std::uint64_t writeLegal(BufferedFile& file, std::string_view lineEnd) {
    return forEachCombination([&](const int* n) {
        char line[14];
        for (int k = 0; k < 6; ++k) putTwoDigits(line + std::ptrdiff_t{2} * k, n[k]);
        lineEnd.copy(line + 12, lineEnd.size());
        file.append(line, 12 + lineEnd.size());
    });
}

std::uint64_t writeKorval(BufferedFile& file, std::string_view lineEnd) {
    return forEachCombination([&](const int* n) {
        char lines[24];
        std::size_t used = 0;
        for (int k = 0; k < 6; ++k) {
            putTwoDigits(lines + used, n[k]);
            lineEnd.copy(lines + used + 2, lineEnd.size());
            used += 2 + lineEnd.size();
        }
        file.append(lines, used);
    });
}

void writeWithoutLineEnd(BufferedFile& file, std::uint64_t size) {
    // The digits of one combination over and over, so the bytes look like numbers but never end a line.
    constexpr std::string_view kPattern = "010203040506";
    std::vector<char> block;
    while (block.size() + kPattern.size() <= (1u << 20))
        block.insert(block.end(), kPattern.begin(), kPattern.end());
    while (size > 0) {
        const std::size_t count = size < block.size() ? static_cast<std::size_t>(size) : block.size();
        file.append(block.data(), count);
        size -= count;
    }
}

int usage() {
    std::fputs(
        "usage: make_full_space legal FILE [crlf|lf|cr]\n"
        "       make_full_space korval FILE [crlf|lf|cr]\n"
        "       make_full_space no-line-end FILE [BYTES]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string_view mode = argv[1];
    if (mode != "legal" && mode != "korval" && mode != "no-line-end") return usage();
    if (argc > 4) return usage();
    std::string_view lineEnd = "\r\n";
    if (mode != "no-line-end" && argc == 4) {
        const std::string_view name = argv[3];
        if (name == "lf") {
            lineEnd = "\n";
        } else if (name == "cr") {
            lineEnd = "\r";
        } else if (name != "crlf") {
            return usage();
        }
    }

    BufferedFile file(argv[2]);
    if (mode == "no-line-end") {
        std::uint64_t size = std::uint64_t{1} << 30;
        if (argc == 4) {
            char* end = nullptr;
            size = std::strtoull(argv[3], &end, 10);
            if (end == argv[3] || *end != '\0') return usage();
        }
        writeWithoutLineEnd(file, size);
        file.finish();
        return 0;
    }
    const std::uint64_t count = mode == "legal" ? writeLegal(file, lineEnd) : writeKorval(file, lineEnd);
    file.finish();
    std::fprintf(stderr, "make_full_space: %llu combinations written to %s\n",
                 static_cast<unsigned long long>(count), argv[2]);
    return 0;
}
