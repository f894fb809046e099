// Windows' own message box, its buttons named in Spanish whatever the system's language: Aceptar,
// Sí and No. Everything else is the message box's: its icon and sound, its default button, Enter,
// Esc and the Alt+letter of each button, and the names screen readers read (the buttons' texts).
#pragma once

#include <windows.h>

namespace vexaro::ui::win32 {

// MessageBoxW with the same arguments and result.
int spanishMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);

}  // namespace vexaro::ui::win32
