// The dpi of the monitor a window stands on. Windows 10's per-monitor calls are looked up at run
// time, so that the program also starts where they are missing and takes the system's dpi there.
#pragma once

#include <windows.h>

namespace vexaro::ui::win32 {

int dpiOf(HWND window);

// AdjustWindowRectEx at that dpi.
void adjustWindowRect(RECT& rect, LONG style, LONG exStyle, int dpi);

}  // namespace vexaro::ui::win32
