// vexaro-cli's arguments and streams on Windows. The arguments come from the UTF-16 command line,
// so any file name arrives whole, and their wildcards are expanded here, as every Windows program
// does for itself (cmd.exe leaves them to it). A console is written in UTF-16 (WriteConsoleW), so its accents
// show right whatever its code page; redirected output gets the UTF-8 bytes as they are, the
// same bytes as on any other system.
#include <windows.h>
// after windows.h
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>

#include "cli/terminal.h"
#include "cli/windows_command_line.h"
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

// The names in the pattern's folder that match it, files only, in the order of their names
// (case aside), each with the folder part of the pattern in front as it was written.
std::vector<std::wstring> matchingFiles(const std::wstring& pattern) {
    const std::size_t cut = pattern.find_last_of(L"\\/:");
    const std::wstring folder = cut == std::wstring::npos ? L"" : pattern.substr(0, cut + 1);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const std::wstring asked = runtime::win32::longPathForm(pattern);
    HANDLE search =
        FindFirstFileExW(asked.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // A folder is no combination file: "*" names the files of the folder.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
        names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        const int order = CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                               static_cast<int>(b.size()), TRUE);
        return order == CSTR_EQUAL ? a < b : order == CSTR_LESS_THAN;
    });
    for (std::wstring& name : names) name.insert(0, folder);
    return names;
}

// The raw line, not the C runtime's arguments: quotes must be seen to take a name literally.
void readArguments(std::vector<std::string>& arguments, std::vector<std::string>& unmatched) {
    const std::vector<CommandLineArgument> split = splitCommandLine(GetCommandLineW());
    const std::vector<bool> expand = patternsToExpand(split);
    for (std::size_t i = 0; i < split.size(); ++i) {
        const CommandLineArgument& argument = split[i];
        if (!expand[i]) {
            arguments.push_back(runtime::win32::narrow(argument.text));
            continue;
        }
        const std::vector<std::wstring> names = matchingFiles(argument.text);
        if (names.empty()) unmatched.push_back(runtime::win32::narrow(argument.text));
        for (const std::wstring& name : names) arguments.push_back(runtime::win32::narrow(name));
    }
}

}  // namespace

struct Terminal::Streams {
    HandleBuffer outBuffer{STD_OUTPUT_HANDLE};
    HandleBuffer errorBuffer{STD_ERROR_HANDLE};
    std::ostream out{&outBuffer};
    std::ostream errors{&errorBuffer};
};

Terminal::Terminal(int /*argc*/, char** /*argv*/) : streams_(std::make_unique<Streams>()) {
    readArguments(arguments_, unmatchedPatterns_);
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

// cmd.exe or PowerShell shares its console with the programs it starts; Explorer makes one for the
// program alone, which it alone is attached to.
bool Terminal::hasConsoleOfItsOwn() const {
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
}

void Terminal::waitForKey() {
    streams_->out.flush();
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    INPUT_RECORD record{};
    DWORD read = 0;
    while (ReadConsoleInputW(input, &record, 1, &read) && read == 1)
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
}

}  // namespace vexaro::cli
