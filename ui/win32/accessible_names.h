// What screen readers are told of the window's controls on Windows: the name and description of
// each control's row of the window's table, the pictures as pictures and the link and the logo as
// links. Windows' own accessibility objects serve the controls; these only annotate them.
#pragma once

#include <windows.h>

#include "ui/layout/form1_layout.h"

namespace vexaro::ui::win32 {

// Annotates the control from its row. Does nothing where the system offers no annotations.
void nameForScreenReaders(HWND control, const layout::Control& row, bool link);

// A result line whose text has just changed: marked as a polite live region (UI Automation's
// LiveSetting) the first time, and screen readers told of the change, so that they read it out.
void announceToScreenReaders(HWND control);

// Takes the annotations off again; before the control is destroyed.
void forgetScreenReaderNames(HWND control);

}  // namespace vexaro::ui::win32
