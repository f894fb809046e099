// vexaro-cli's arguments and streams on Windows. The arguments come from the UTF-16 command line,
// so any file name arrives whole. A console is written in UTF-16 (WriteConsoleW), so its accents
// show right whatever its code page; redirected output gets the UTF-8 bytes as they are, the
// same bytes as on any other system.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>

#include "cli/terminal.h"
#include "runtime/platform/win32_text.h"

namespace vexaro::cli {

namespace {

class HandleBuffer : public std::streambuf {
  public:
    explicit HandleBuffer(DWORD which) : handle_(GetStdHandle(which)) {
        DWORD mode = 0;
        console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~HandleBuffer() override { sync(); }
    HandleBuffer(const HandleBuffer&) = delete;
    HandleBuffer& operator=(const HandleBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override {
        if (!empty()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return empty() ? 0 : -1; }

  private:
    // Hands the buffered bytes to the system; false when it refused them (they are dropped).
    bool empty() {
        const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        std::size_t kept = 0;
        const bool written = console_ ? writeConsole(size, kept) : writeBytes(size);
        std::memmove(buffer_.data(), buffer_.data() + size - kept, kept);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        pbump(static_cast<int>(kept));
        return written;
    }

    // Leaves the reason in errno, where the tool's check of its streams looks for it.
    static bool failed() {
        const DWORD error = GetLastError();
        errno = error == ERROR_SUCCESS ? ENOSPC : runtime::win32::errnoFor(error);
        return false;
    }

    bool writeBytes(std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            DWORD wrote = 0;
            if (!WriteFile(handle_, buffer_.data() + done, static_cast<DWORD>(size - done), &wrote,
                           nullptr) ||
                wrote == 0)
                return failed();
            done += wrote;
        }
        return true;
    }

    // Writes the complete UTF-8 characters; the bytes of one cut by the end of the buffer are
    // `kept` for the next time.
    bool writeConsole(std::size_t size, std::size_t& kept) {
        for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
            const unsigned char byte = static_cast<unsigned char>(buffer_[size - back]);
            if ((byte & 0xC0) != 0x80) {
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
                if (length > back) kept = back;
                break;
            }
        }
        const std::wstring wide = runtime::win32::widenForDisplay({buffer_.data(), size - kept});
        std::size_t done = 0;
        while (done < wide.size()) {
            DWORD wrote = 0;
            if (!WriteConsoleW(handle_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &wrote,
                               nullptr) ||
                wrote == 0) {
                kept = 0;
                return failed();
            }
            done += wrote;
        }
        return true;
    }

    HANDLE handle_;
    bool console_ = false;
    std::array<char, 1 << 16> buffer_{};
};

std::vector<std::string> commandLineArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(runtime::win32::narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace

struct Terminal::Streams {
    HandleBuffer outBuffer{STD_OUTPUT_HANDLE};
    HandleBuffer errorBuffer{STD_ERROR_HANDLE};
    std::ostream out{&outBuffer};
    std::ostream errors{&errorBuffer};
};

Terminal::Terminal(int /*argc*/, char** /*argv*/)
    : arguments_(commandLineArguments()), streams_(std::make_unique<Streams>()) {
    // As standard error is everywhere: each message out at once.
    streams_->errors.setf(std::ios::unitbuf);
}

Terminal::~Terminal() {
    streams_->out.flush();
    streams_->errors.flush();
}

std::ostream& Terminal::out() {
    return streams_->out;
}

std::ostream& Terminal::errors() {
    return streams_->errors;
}

}  // namespace vexaro::cli
