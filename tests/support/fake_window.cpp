#include "tests/support/fake_window.h"

namespace vexaro::testing {

int FakeWindow::show(std::string_view prompt, int style, std::string_view title) {
    boxes.push_back({std::string(prompt), style, std::string(title)});
    return runtime::kButtonOk;
}

}  // namespace vexaro::testing
