// The names and descriptions that screen readers announce for the window's lists, pictures and
// link, which show no caption of their own to read; the link and the logo are announced as links
// that a screen reader can press.
#pragma once

class QWidget;

namespace vexaro::ui {

// Names the controls of the window by their object names (Drive1, Dir1, File1, Image1 to
// Image3, Label1), and the first time makes every ClickableLabel an accessible link.
void nameControlsForScreenReaders(QWidget* window);

}  // namespace vexaro::ui
