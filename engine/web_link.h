// The link to the KORVAL program's web page: a click on the logo Image2 or on the label Label1
// asks the shell to open the page in the user's browser.
#pragma once

#include <functional>
#include <string>

#include "engine/document_opener.h"
#include "engine/window_port.h"
#include "runtime/shell.h"

namespace vexaro::engine {

// It also opens the documents the window writes, through the same shell entry, bound at the first
// use of either.
class WebLink : public DocumentOpener {
  public:
    using WindowHandle = std::function<void*()>;

    // windowHandle gives Form1's window handle, read afresh at every click.
    WebLink(runtime::ShellLayer& shell, WindowPort& window, WindowHandle windowHandle, std::string pageUrl)
        : shell_(shell),
          window_(window),
          windowHandle_(std::move(windowHandle)),
          pageUrl_(std::move(pageUrl)) {}

    void Image2_Click();
    void Label1_Click();

    void openDocument(const std::string& fileName) override;

    // Runs a handler as the window does: a failure (the shell cannot be bound) is shown in a
    // message box with the failure style and title; the program goes on. Returns false then.
    bool runGuarded(void (WebLink::*handler)());

  private:
    void openPage();

    runtime::ShellLayer& shell_;
    WindowPort& window_;
    WindowHandle windowHandle_;
    std::string pageUrl_;
};

}  // namespace vexaro::engine
