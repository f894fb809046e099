// What a user's tools see of vexaro.exe under Wine, for the window tests:
//   window_probe buttons TITLE        the buttons of the box titled TITLE, one a line: its text, the
//                                     name a screen reader reads, and "default" for the default one
//   window_probe events SECONDS FILE  for that long, the accessibility events vexaro.exe raises that
//                                     a screen reader follows, one a line in FILE: the event, then the
//                                     text of its object read through AccessibleObjectFromEvent
// Texts are written in UTF-8.
#include <windows.h>
// after windows.h
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    const int length = lstrlenW(text);
    if (length == 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string nameOf(IAccessible* object, VARIANT child) {
    BSTR name = nullptr;
    std::string text = "(sin nombre)";
    if (object->get_accName(child, &name) == S_OK && name != nullptr) text = utf8(name);
    SysFreeString(name);
    return text;
}

// The name a screen reader reads for the control.
std::string accessibleName(HWND control) {
    IAccessible* object = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    if (FAILED(got)) {
        char why[32];
        std::snprintf(why, sizeof why, "(sin objeto: %08lx)", static_cast<unsigned long>(got));
        return why;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::string name = nameOf(object, self);
    object->Release();
    return name;
}

BOOL CALLBACK printButton(HWND child, LPARAM) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Button") != 0 || !IsWindowVisible(child)) return TRUE;
    wchar_t text[128] = {};
    GetWindowTextW(child, text, 128);
    const bool isDefault = (GetWindowLongW(child, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
    std::printf("%s|%s%s\n", utf8(text).c_str(), accessibleName(child).c_str(), isDefault ? "|default" : "");
    return TRUE;
}

int printButtons(const wchar_t* title) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const HWND box = FindWindowW(L"#32770", title);
        if (box != nullptr) {
            EnumChildWindows(box, printButton, 0);
            return 0;
        }
        Sleep(100);
    }
    std::fprintf(stderr, "window_probe: no box titled %s\n", utf8(title).c_str());
    return 1;
}

FILE* eventLog = nullptr;
DWORD watchedProcess = 0;

const char* eventName(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_LIVEREGIONCHANGED:
            return "live-region-changed";
        case EVENT_OBJECT_NAMECHANGE:
            return "name-change";
        default: {
            static char n[16];
            std::snprintf(n, 16, "%lx", (unsigned long)event);
            return n;
        }
    }
}

void CALLBACK takeEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == nullptr) return;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId()) return;
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    std::string text = "(sin objeto)";
    if (AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                  &which) == S_OK) {
        text = nameOf(accessible, which);
        BSTR value = nullptr;
        // A static control's text is its name; its value, when it has one, follows it.
        if (accessible->get_accValue(which, &value) == S_OK && value != nullptr) {
            text += '|';
            text += utf8(value);
        }
        SysFreeString(value);
        accessible->Release();
    }
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    std::fprintf(eventLog, "%s|%s|%s\n", eventName(event), utf8(className).c_str(), text.c_str());
    std::fflush(eventLog);
}

int watchEvents(double seconds, const wchar_t* file) {
    eventLog = _wfopen(file, L"wb");
    if (eventLog == nullptr) return 1;
    const HWINEVENTHOOK live = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                                               nullptr, takeEvent, watchedProcess, 0, WINEVENT_OUTOFCONTEXT);
    const HWINEVENTHOOK names = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                                takeEvent, watchedProcess, 0, WINEVENT_OUTOFCONTEXT);
    std::fprintf(stderr, "window_probe: hooks %s\n", live != nullptr && names != nullptr ? "set" : "refused");
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds * 1000);
    MSG message;
    while (GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    if (live != nullptr) UnhookWinEvent(live);
    if (names != nullptr) UnhookWinEvent(names);
    std::fclose(eventLog);
    return 0;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    CoInitialize(nullptr);
    if (count == 3 && lstrcmpW(arguments[1], L"buttons") == 0) return printButtons(arguments[2]);
    if (count == 4 && lstrcmpW(arguments[1], L"events") == 0)
        return watchEvents(std::wcstod(arguments[2], nullptr), arguments[3]);
    std::fprintf(stderr, "Uso: window_probe buttons TÍTULO | events SEGUNDOS ARCHIVO\n");
    return 2;
}
