#include "cli/cli_window.h"

#include <algorithm>

#include "engine/texts.h"

namespace vexaro::cli {

int CliWindow::show(std::string_view prompt, int style, std::string_view title) {
    // The questions about faults: the command says what it found in words of its own.
    if (runtime::asksYesNo(style))
        return convertFaulty_ && runtime::defaultsToNo(style) ? runtime::kButtonYes : runtime::kButtonNo;
    if (style == runtime::MessageBoxStyle::kCritical) {
        errors_ << "vexaro-cli: " << prompt << '\n';
    } else if (title == engine::texts::kWarningTitle && !warningShown_) {
        pendingWarning_ = prompt;
        std::replace(pendingWarning_.begin(), pendingWarning_.end(), '\r', '\n');
    }
    return runtime::kButtonOk;
}

void CliWindow::showNamingWarning() {
    if (pendingWarning_.empty()) return;
    errors_ << pendingWarning_ << '\n';
    pendingWarning_.clear();
    warningShown_ = true;
}

}  // namespace vexaro::cli
