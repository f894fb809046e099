// Stand-ins for the window's two outside services: the message box, which records what it was
// asked to show and closes at once, and the shell, which records the calls that reach it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "runtime/message_box.h"
#include "runtime/shell.h"
#include "tests/support/shown_box.h"

namespace vexaro::testing {

class RecordingMessageBox : public runtime::MessageBoxLayer {
  public:
    int show(std::string_view prompt, int style, std::string_view title) override {
        shown.push_back({std::string(prompt), style, std::string(title)});
        if (!runtime::asksYesNo(style)) return runtime::kButtonOk;
        if (answers.empty()) return runtime::kButtonNo;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::vector<ShownBox> shown;
    // The answers to Yes/No boxes, in order; once used up, No.
    std::deque<int> answers;
};

struct ShellCall {
    void* window = nullptr;
    std::string operation;
    std::string file;
    bool nullParameters = false;
    bool nullDirectory = false;
    int showCommand = -1;
};

// The entry is a plain function, as the system's is, so what it records lives in one place.
struct StandInShell {
    static std::vector<ShellCall>& calls() {
        static std::vector<ShellCall> recorded;
        return recorded;
    }
    static int& bindings() {
        static int count = 0;
        return count;
    }
    static void* VEXARO_SHELL_CALL entry(void* window, const char* operation, const char* file,
                                         const char* parameters, const char* directory, int showCommand) {
        calls().push_back({window, operation ? operation : "", file ? file : "", parameters == nullptr,
                           directory == nullptr, showCommand});
        // What the shell returns is never looked at: a failure code shows that.
        return nullptr;
    }
    static runtime::ShellExecuteEntry bind() {
        ++bindings();
        return &entry;
    }
    static void reset() {
        calls().clear();
        bindings() = 0;
    }
};

}  // namespace vexaro::testing
