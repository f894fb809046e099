// How long the Win32 window takes to open on a folder of many combination files, and to read its
// file list again as it does after a conversion: bench/file_list/run.sh runs it under Wine.
//
//   win32_file_list_bench.exe [COUNT [FOLDER]]
#include <windows.h>

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/file_list/large_folder.h"
#include "runtime/message_box.h"
#include "runtime/shell.h"
#include "ui/common/folder_listing.h"
#include "ui/layout/control_ids.h"
#include "ui/win32/carried_pictures.h"
#include "ui/win32/form1_window.h"

namespace {

class SilentBoxes : public vexaro::runtime::MessageBoxLayer {
  public:
    int show(std::string_view, int, std::string_view) override { return vexaro::runtime::kButtonOk; }
};

void closeWindow(std::unique_ptr<vexaro::ui::win32::Form1Window>& window) {
    if (!window) return;
    DestroyWindow(window->handle());
    window.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace

int main(int argc, char** argv) try {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    vexaro::ui::win32::loadCarriedFonts();
    // A folder made beforehand (run.sh makes it with Linux's tools, much faster than Wine's), or
    // one made here.
    const bool given = argc > 2;
    const int count = vexaro::bench::fileCount(argc, argv);
    const std::filesystem::path folder =
        given ? std::filesystem::path(argv[2])
              : std::filesystem::temp_directory_path() / "vexaro-file-list-bench";
    if (!given) vexaro::bench::makeLargeFolder(folder, count);
    std::filesystem::current_path(folder);

    vexaro::runtime::ShellLayer shell([] { return vexaro::runtime::ShellExecuteEntry{}; });
    SilentBoxes boxes;
    constexpr int kRuns = 5;
    const std::u8string name = folder.u8string();
    const std::string folderName(name.begin(), name.end());  // as the lists take a folder: UTF-8
    const double listed =
        vexaro::bench::medianMilliseconds(kRuns, [&] { (void)vexaro::ui::combinationFiles(folderName); });
    std::unique_ptr<vexaro::ui::win32::Form1Window> window;
    bool created = true;
    // The window is made and shown with its list full; closing it is not timed (without a window
    // manager Wine waits two seconds for one at each window's end).
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        closeWindow(window);
        times.push_back(vexaro::bench::medianMilliseconds(1, [&] {
            window = std::make_unique<vexaro::ui::win32::Form1Window>(shell, "https://korval.example/korval",
                                                                      &boxes);
            created = window->create(GetModuleHandleW(nullptr), SW_SHOWNOACTIVATE) && created;
        }));
    }
    std::sort(times.begin(), times.end());
    const double opened = times[times.size() / 2];
    HWND list = window->control(IDC_FILE1);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(count - 1), 0);
    const double refreshed = vexaro::bench::medianMilliseconds(kRuns, [&] { window->refreshFileList(); });
    const bool kept =
        created && window->chosenFileName() == "SORTEO.ASC" && SendMessageW(list, LB_GETCOUNT, 0, 0) == count;
    if (!kept)
        std::printf("created %d, listed %d, chosen \"%s\"\n", created ? 1 : 0,
                    static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)),
                    window->chosenFileName().c_str());
    std::printf(
        "Win32 window, %d files (median of %d): listed in %.0f ms, opened in %.0f ms, list read again in "
        "%.0f ms%s\n",
        count, kRuns, listed, opened, refreshed, kept ? "" : " (WRONG LIST)");
    closeWindow(window);
    std::filesystem::current_path(folder.parent_path());
    if (!given) std::filesystem::remove_all(folder);
    CoUninitialize();
    return kept ? 0 : 1;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "win32_file_list_bench: %s\n", failure.what());
    return 1;
}
