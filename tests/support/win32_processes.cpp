// Child processes for tests on Windows: CreateProcessW with a command line quoted the way the
// C library of the child splits it again.
#include <windows.h>

#include "runtime/platform/win32_text.h"
#include "tests/support/files.h"

namespace vexaro::testing {

// As the public runCommandLine, with that handle as the child's standard input.
int runCommandLine(const std::string& program, const std::string& argumentsLine, const std::string& outName,
                   const std::string& errorName, HANDLE input);

namespace {

// One argument as CommandLineToArgvW reads it back: quoted, with the backslashes before a quote
// doubled.
std::wstring quotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // A run of n backslashes becomes 2n + 1 before a quote, the odd one escaping the quote
        // itself, and stays n before anything else. So a\"b becomes a\\\"b, while the single
        // backslash in C:\x is kept as it is.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Turns a failed widening into an exception, so a bad name or argument stops the call before a
// child is started.
std::wstring wide(const std::string& text) {
    std::wstring result;
    if (!runtime::win32::widen(text, result)) throw std::runtime_error("not UTF-8: " + text);
    return result;
}

HANDLE createForChild(const std::string& name) {
    // TRUE makes the handle inheritable; without it the child could not use it as its output.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName) {
    std::string line;
    // Each argument is quoted, so an empty one still arrives, as "". For convert and A B.LOT the
    // line is a space, "convert", a space, "A B.LOT"; the leading space parts it from the
    // program's name.
    for (const std::string& argument : arguments) {
        line += ' ';
        line += runtime::win32::narrow(quotedArgument(wide(argument)));
    }
    return runCommandLine(program, line, outName, errorName);
}

namespace {

// Standard input for a child: the file opened as cmd.exe's "<" opens it, or a pipe holding the
// bytes, its writing end closed after them. Null when it cannot be made.
HANDLE inputForChild(const ChildInput& input) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!input.fileName.empty()) {
        const HANDLE file =
            CreateFileW(wide(input.fileName).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        &inherited, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, CreatePipe with FALSE; both
        // become null, so the caller has one value to check.
        return file == INVALID_HANDLE_VALUE ? nullptr : file;
    }
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0)) return nullptr;
    DWORD wrote = 0;
    // Nothing reads the pipe yet, so the bytes must fit in its buffer; more would block here.
    const bool written = WriteFile(writing, input.pipedBytes.data(),
                                   static_cast<DWORD>(input.pipedBytes.size()), &wrote, nullptr) &&
                         wrote == input.pipedBytes.size();
    // The writing end is inheritable as well, so it has to be closed before the child starts. A
    // copy left open in the child would keep its input from ever reaching the end.
    CloseHandle(writing);
    if (!written) {
        CloseHandle(reading);
        return nullptr;
    }
    return reading;
}

}  // namespace

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName, const ChildInput& input) {
    std::string line;
    for (const std::string& argument : arguments) {
        line += ' ';
        line += runtime::win32::narrow(quotedArgument(wide(argument)));
    }
    const HANDLE given = inputForChild(input);
    if (given == nullptr) return -1;
    const int status = runCommandLine(program, line, outName, errorName, given);
    // Closed only after the child has finished, since runCommandLine waits for it.
    CloseHandle(given);
    return status;
}

int runCommandLine(const std::string& program, const std::string& argumentsLine, const std::string& outName,
                   const std::string& errorName, HANDLE input) {
    // The arguments are appended as they stand, so the line must bring its own leading space. The
    // string is not const because CreateProcessW may write into the buffer it is given.
    std::wstring commandLine = quotedArgument(wide(program)) + wide(argumentsLine);
    const HANDLE out = createForChild(outName);
    const HANDLE errors = createForChild(errorName);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = out;
    startup.hStdError = errors;
    PROCESS_INFORMATION process{};
    // The program is also passed by itself, so Windows does not have to work out its name from the
    // line. The TRUE lets the child inherit the standard handles set above.
    const BOOL started = CreateProcessW(wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // The child holds its own copies, so these are closed whether or not it started.
    CloseHandle(out);
    CloseHandle(errors);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL known = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return known ? static_cast<int>(status) : -1;
}

int runCommandLine(const std::string& program, const std::string& argumentsLine, const std::string& outName,
                   const std::string& errorName) {
    // The child is given no usable standard input here, rather than the one of the test process.
    return runCommandLine(program, argumentsLine, outName, errorName, INVALID_HANDLE_VALUE);
}

}  // namespace vexaro::testing
