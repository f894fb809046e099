// Where vexaro-cli meets the system it runs on: its arguments, as UTF-8 texts, and the two
// streams it prints to. One implementation for each system, in platform/.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

class Terminal {
  public:
    // argc and argv as main() received them; a system that has the arguments in another form
    // (Windows: UTF-16) takes them from there.
    Terminal(int argc, char** argv);
    ~Terminal();  // flushes both streams
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Without the program name. On Windows each wildcard pattern is replaced by the names it matches.
    const std::vector<std::string>& arguments() const { return arguments_; }
    // The wildcard patterns that matched no file (Windows only; elsewhere the shell expands them).
    const std::vector<std::string>& unmatchedPatterns() const { return unmatchedPatterns_; }
    std::ostream& out();
    std::ostream& errors();

    // Whether the console is the program's own, made for it alone and closed when it ends: it
    // was started from Explorer by a double-click, not from cmd.exe or PowerShell (Windows; false
    // elsewhere).
    bool hasConsoleOfItsOwn() const;
    // Waits until a key is pressed in that console.
    void waitForKey();

  private:
    struct Streams;
    std::vector<std::string> arguments_;
    std::vector<std::string> unmatchedPatterns_;
    std::unique_ptr<Streams> streams_;
};

}  // namespace vexaro::cli
