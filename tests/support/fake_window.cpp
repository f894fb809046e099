/*
 * Stands in for the user at message boxes: each box is recorded first, then answered from the
 * test's queue.
 */
#include "tests/support/fake_window.h"

namespace vexaro::testing {

int FakeWindow::show(std::string_view prompt, int style, std::string_view title) {
    boxes.push_back({std::string(prompt), style, std::string(title)});
    // A box without a Yes/No choice gets OK and uses up no answer.
    if (!runtime::asksYesNo(style)) return runtime::kButtonOk;
    if (answers.empty()) return runtime::kButtonNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace vexaro::testing
