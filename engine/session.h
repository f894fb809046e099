// One window's working life, whatever shows it: the state the handlers share, the channel table,
// the handlers and the link to the KORVAL page, put together once and reached through events.
#pragma once

#include <optional>
#include <string>

#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "engine/web_link.h"
#include "engine/window_port.h"
#include "runtime/channels.h"
#include "runtime/shell.h"

namespace vexaro::engine {

// What the user, or the window's start, asks of the session.
enum class Event {
    Form_Load,
    File1_Click,
    Command2_Click,
    Command1_Click,
    Command3_Click,
    Command4_Click,
    Image2_Click,
    Label1_Click,
    // The drive or the folder shown changed: the file list is read again.
    Drive1_Change,
    Dir1_Change,
};

// The events whose handlers read or write whole files, and so may take a while: the windows show
// a busy pointer while they run.
constexpr bool worksOnFiles(Event event) {
    return event == Event::Command2_Click || event == Event::Command1_Click || event == Event::Command3_Click;
}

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

    // Where the conversions write instead of beside the file they read (the CLI's --output).
    void setOutputTarget(FormHandlers::OutputTarget target) { handlers_.setOutputTarget(std::move(target)); }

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
};

}  // namespace vexaro::engine
