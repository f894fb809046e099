// Small helpers for tests that work on real files in a temporary folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vexaro::testing {

// A fresh folder that is the current folder for the object's lifetime, removed afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// Names are UTF-8 on every system ("Łódź.LOT" too), as the runtime takes them.
std::filesystem::path pathOf(const std::string& name);
std::string nameOf(const std::filesystem::path& path);

void writeFile(const std::string& name, const std::string& bytes);
std::string readFile(const std::string& name);
bool fileExists(const std::string& name);
// The names in the current folder, sorted, hidden ones included.
std::string listFolder();

// Runs `program` with `arguments`, standard output and error going to the files `outName` and
// `errorName` in the current folder; returns its exit status (or -1 when it cannot start). No
// shell reads the arguments.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName);

// What a child reads as its standard input: the file `fileName` handed to it (< NAME), or when
// that is empty a pipe holding `pipedBytes`, closed after them.
struct ChildInput {
    std::string fileName;
    std::string pipedBytes;
};
// As runProgram, with that standard input.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outName, const std::string& errorName, const ChildInput& input);

#ifdef _WIN32
// As runProgram, with the arguments as one line written as a user types it in the console
// (" convert *.LOT \"A B.LOT\""), after the program's quoted name: Windows hands a program that line.
int runCommandLine(const std::string& program, const std::string& argumentsLine, const std::string& outName,
                   const std::string& errorName);
#endif

#ifndef _WIN32
// Runs `body` in a child process as the unprivileged user nobody, so that permission checks
// apply even when the tests run as root; returns the child's exit status (or -1). Returns the
// body's result directly when not running as root.
int runAsNobody(const std::function<int()>& body);
#endif

}  // namespace vexaro::testing
