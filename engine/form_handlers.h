// The event handlers of the window's file operations. Each runs to its end on the window's one
// thread; they share data only through FormState and reach the window through WindowPort.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/form_state.h"
#include "engine/window_port.h"
#include "runtime/channels.h"

namespace vexaro::engine {

class FormHandlers {
  public:
    FormHandlers(FormState& state, WindowPort& window, runtime::ChannelTable& channels)
        : state_(state), window_(window), channels_(channels) {}

    // Once, when the window has been loaded: stores the first free channel number.
    void Form_Load();
    // A click in the file list: closes both channels, which are closed at rest.
    void File1_Click();
    // Verification: recognises the chosen file's format, counts its combinations and enables
    // the one conversion that applies.
    void Command2_Click();
    // KORVAL to LEGAL: writes selectedFile + ".ASC".
    void Command1_Click();
    // LEGAL to KORVAL, after the naming warning: writes selectedFile + ".LOT".
    void Command3_Click();
    // The quick help.
    void Command4_Click();

    // Where the conversions write instead of selectedFile + ".ASC" or ".LOT": a file, still
    // written beside it and renamed, or standard output. The window never sets one.
    struct OutputTarget {
        std::string fileName;
        bool standardOutput = false;
    };
    void setOutputTarget(OutputTarget target) { outputTarget_ = std::move(target); }

    // Runs a handler as the window does: a failure closes every channel still open, discarding
    // any output not yet complete, and is shown in a message box; the program goes on.
    // Returns false when the handler failed.
    bool runGuarded(void (FormHandlers::*handler)());

  private:
    void requireVerifiedFile() const;
    std::string outputNameFor(std::string_view suffix) const;
    void openConversionOutput();

    FormState& state_;
    WindowPort& window_;
    runtime::ChannelTable& channels_;
    OutputTarget outputTarget_;
};

}  // namespace vexaro::engine
