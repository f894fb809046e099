// One window's working life, whatever shows it: the state the handlers share, the channel table,
// the handlers and the link to the KORVAL page, put together once and reached through events.
#pragma once

#include <optional>
#include <string>

#include <functional>

#include "engine/event.h"
#include "engine/file_actions.h"
#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "engine/web_link.h"
#include "engine/window_port.h"
#include "runtime/channels.h"
#include "runtime/shell.h"

namespace vexaro::engine {

class Session {
  public:
    Session(WindowPort& window, runtime::ShellLayer& shell, WebLink::WindowHandle windowHandle,
            std::string pageUrl)
        : window_(window),
          handlers_(state_, window, channels_),
          webLink_(shell, window, std::move(windowHandle), std::move(pageUrl)) {
        // A saved check report opens through the same shell binding as the web page.
        handlers_.setDocumentOpener(&webLink_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs the event's handler to its end, as the window does: a failure closes every channel
    // still open and is shown in a message box; the program goes on. False when it failed.
    bool raise(Event event);

    // Runs one of the file list's menu actions on the chosen file; a failure is shown as a failing
    // handler's is. False when it failed.
    bool act(const std::function<void(FileActions&)>& action);
    // A menu item chosen: asks what it needs, then acts; true when cancelled too.
    bool runMenuItem(FileAction item, const MenuQuestions& ask);

    // Where the conversions write instead of beside the file they read (the CLI's --output).
    void setOutputTarget(FormHandlers::OutputTarget target) { handlers_.setOutputTarget(std::move(target)); }
    void keepReportOfVerification(bool keep) { handlers_.keepReportOfVerification(keep); }

    // The check of the file last verified or converted, and whether the last conversion stopped
    // at the fault question (FormHandlers).
    const std::optional<check::SourceVerdict>& lastVerdict() const { return handlers_.lastVerdict(); }
    bool conversionDeclined() const { return handlers_.conversionDeclined(); }
    void requireFormat(std::optional<CombinationFormat> format) { handlers_.requireFormat(format); }
    const std::optional<CombinationFormat>& wrongFormat() const { return handlers_.wrongFormat(); }

    FormState& state() { return state_; }
    const FormState& state() const { return state_; }

  private:
    WindowPort& window_;
    FormState state_;
    runtime::ChannelTable channels_;
    FormHandlers handlers_;
    WebLink webLink_;
    FileActions fileActions_{window_, &webLink_};
};

}  // namespace vexaro::engine
