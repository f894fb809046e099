// What the user, or the window's start, asks of a window's session: one event per control event
// the window reacts to. The window's table names the event each control raises.
#pragma once

namespace vexaro::engine {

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

}  // namespace vexaro::engine
