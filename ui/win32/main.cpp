// VEXARO for Windows: converts 6/49 combination files between the KORVAL and the LEGAL formats, in
// the folder it is started from, or in the folder of the file it is given. One window, one
// message loop.
#include <windows.h>

#include <objbase.h>

#include <string>

#include "runtime/shell.h"
#include "runtime/temporary_names.h"
#include "ui/win32/carried_pictures.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/start_place.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The command line names at most the file or folder to start in. COM serves the picture decoder.
    const std::string chosen = vexaro::ui::win32::enterStartPlace(GetCommandLineW());
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 1;
    vexaro::ui::win32::loadCarriedFonts();

    // Temporary files that a killed run left in the folder the window writes.
    vexaro::runtime::removeStaleTemporaryFilesIn("");
    int status = 1;
    {
        vexaro::runtime::ShellLayer shell;
        vexaro::ui::win32::Form1Window window(shell, VEXARO_WEB_PAGE_URL);
        if (window.create(instance, showCommand)) {
            if (!chosen.empty()) window.chooseFile(chosen);
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                // Tab moves the focus through the window's controls, as in a dialog.
                if (window.takeWindowKey(message)) continue;
                if (IsDialogMessageW(window.handle(), &message)) continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            status = static_cast<int>(message.wParam);
        }
    }
    CoUninitialize();
    return status;
}
