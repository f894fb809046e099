#include "ui/win32/spanish_message_box.h"

namespace vexaro::ui::win32 {

namespace {

// The hook of the box being opened on this thread; a box opened from inside another (none is) would
// find it gone and keep the system's texts.
thread_local HHOOK openingBox = nullptr;

// The box is made, its buttons in it, before it first shows: their texts are set then, once.
LRESULT CALLBACK nameButtons(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = openingBox;
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        // The message box's class is the dialog one; anything else activated meanwhile is left alone.
        if (GetClassNameW(box, className, 16) > 0 && lstrcmpW(className, L"#32770") == 0) {
            SetDlgItemTextW(box, IDOK, L"Aceptar");
            SetDlgItemTextW(box, IDYES, L"&Sí");
            SetDlgItemTextW(box, IDNO, L"&No");
            UnhookWindowsHookEx(hook);
            openingBox = nullptr;
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

int spanishMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    openingBox = SetWindowsHookExW(WH_CBT, nameButtons, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text, caption, type);
    if (openingBox != nullptr) {
        UnhookWindowsHookEx(openingBox);
        openingBox = nullptr;
    }
    return answer;
}

}  // namespace vexaro::ui::win32
