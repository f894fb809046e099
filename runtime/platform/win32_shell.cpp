// The shell layer's entry on Windows: ShellExecuteW of "shell32.dll", looked up by name at the first
// use. The layer's texts are UTF-8; the wide call gets them as UTF-16, so that a report named
// "Año nuevo.LOT.html" opens as that name and not as its bytes in the ANSI code page.
#include <windows.h>

#include <string>

#include "runtime/failure.h"
#include "runtime/platform/win32_text.h"
#include "runtime/shell.h"

namespace vexaro::runtime {

namespace {

using WideShellExecute = HINSTANCE(WINAPI*)(HWND window, const wchar_t* operation, const wchar_t* file,
                                            const wchar_t* parameters, const wchar_t* directory,
                                            int showCommand);

// Set once, by the first binding; the library stays loaded for the program's life.
WideShellExecute wideEntry = nullptr;

// Null stays null; bytes that are not UTF-8 become U+FFFD, which names no file.
const wchar_t* wideOrNull(const char* text, std::wstring& wide) {
    if (text == nullptr) return nullptr;
    wide = win32::widenForDisplay(text);
    return wide.c_str();
}

void* VEXARO_SHELL_CALL openThroughWideShell(void* window, const char* operation, const char* file,
                                             const char* parameters, const char* directory, int showCommand) {
    std::wstring wideOperation, wideFile, wideParameters, wideDirectory;
    return reinterpret_cast<void*>(
        wideEntry(static_cast<HWND>(window), wideOrNull(operation, wideOperation), wideOrNull(file, wideFile),
                  wideOrNull(parameters, wideParameters), wideOrNull(directory, wideDirectory), showCommand));
}

}  // namespace

ShellExecuteEntry bindSystemShell() {
    if (wideEntry == nullptr) {
        HMODULE library = LoadLibraryW(L"shell32.dll");
        if (library == nullptr) throw Failure("No se puede cargar la biblioteca shell32.dll.");
        FARPROC entry = GetProcAddress(library, "ShellExecuteW");
        if (entry == nullptr)
            throw Failure("La biblioteca shell32.dll no contiene la función ShellExecuteW.");
        wideEntry = reinterpret_cast<WideShellExecute>(reinterpret_cast<void*>(entry));
    }
    return &openThroughWideShell;
}

}  // namespace vexaro::runtime
