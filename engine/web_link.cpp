#include "engine/web_link.h"

#include <cstdint>

#include "engine/failure_guard.h"
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/message_box.h"

namespace vexaro::engine {

namespace {

// The handlers pass a show-window code that nothing in them sets; the shell brings the page up in
// the browser whatever it is.
constexpr int kShowCommand = 0;
// A document the program wrote is shown in a normal window (SW_SHOWNORMAL).
constexpr int kShowNormal = 1;

}  // namespace

void WebLink::openPage() {
    void* handle = windowHandle_ ? windowHandle_() : nullptr;
    // What the shell returns, success or not, is not looked at.
    shell_.execute(handle, "Open", pageUrl_.c_str(), nullptr, nullptr, kShowCommand);
}

void WebLink::openDocument(const std::string& fileName) {
    void* handle = windowHandle_ ? windowHandle_() : nullptr;
    const auto code = reinterpret_cast<std::intptr_t>(
        shell_.execute(handle, "open", fileName.c_str(), nullptr, nullptr, kShowNormal));
    // Above 32: the shell has it shown. The report stays saved either way.
    if (code <= 32) throw runtime::Failure(texts::reportNotOpened(fileName, code));
}

void WebLink::Image2_Click() {
    openPage();
}

void WebLink::Label1_Click() {
    openPage();
}

bool WebLink::runGuarded(void (WebLink::*handler)()) {
    const std::optional<std::string> message = failureMessageOf([&] { (this->*handler)(); });
    if (!message) return true;
    window_.messageBox().show(*message, runtime::MessageBoxStyle::kCritical, texts::kFailureTitle);
    return false;
}

}  // namespace vexaro::engine
