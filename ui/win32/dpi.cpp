/*
 * Looks up two per-monitor functions in user32 by name and uses the older system-wide calls when
 * one is absent or fails. Each address is looked up on the first call and kept in a static, a null
 * one included.
 */
#include "ui/win32/dpi.h"

namespace vexaro::ui::win32 {

namespace {

using GetDpiForWindowEntry = UINT(WINAPI*)(HWND);
using AdjustForDpiEntry = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Entry>
Entry user32Entry(const char* name) {
    // Gives the handle of the copy already loaded without adding a reference, so nothing is freed.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

int dpiOf(HWND window) {
    static const auto forWindow = user32Entry<GetDpiForWindowEntry>("GetDpiForWindow");
    if (forWindow != nullptr) {
        const UINT dpi = forWindow(window);
        // 0 means the window handle was not valid; the screen's dpi serves then.
        if (dpi != 0) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

void adjustWindowRect(RECT& rect, LONG style, LONG exStyle, int dpi) {
    static const auto forDpi = user32Entry<AdjustForDpiEntry>("AdjustWindowRectExForDpi");
    if (forDpi != nullptr &&
        forDpi(&rect, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(exStyle), static_cast<UINT>(dpi)))
        return;
    AdjustWindowRectEx(&rect, static_cast<DWORD>(style), FALSE, static_cast<DWORD>(exStyle));
}

}  // namespace vexaro::ui::win32
