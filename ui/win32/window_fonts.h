// The fonts the window's table names, as GDI fonts at a given dpi. A family that is not present
// is drawn with a close stand-in: Liberation Sans and Liberation Sans Narrow for Arial and Arial
// Narrow where the system has not got them (Wine).
#pragma once

#include <windows.h>

#include "ui/layout/form1_layout.h"

namespace vexaro::ui::win32 {

// Null for a font with no family (the control shows no text). The caller deletes it.
HFONT createFont(const layout::Font& font, int dpi);

}  // namespace vexaro::ui::win32
