// What screen readers are told of the window: it is a frame named by its caption, each control
// carries the name and description of its row of the window's table, the link and the logo are
// links a screen reader can press, and the drive list is called by its name, not by the drive it
// shows.
#pragma once

class QWidget;

namespace vexaro::ui {

namespace layout {
struct Control;
}

// Once for the program: the window, the links and the named lists get their own accessible
// interfaces.
void presentWindowToScreenReaders();

// The control's accessible name and description from its row. A row without a name of its own
// keeps the name Qt gives it, its caption or text, so that a change of text is announced.
void nameForScreenReaders(QWidget* control, const layout::Control& row);

}  // namespace vexaro::ui
