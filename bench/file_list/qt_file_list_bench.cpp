// How long the Qt window takes to open on a folder of many combination files, and to read its
// file list again as it does after a conversion: bench/file_list/run.sh runs it.
//
//   qt_file_list_bench [COUNT [FOLDER]]     (offscreen: QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "bench/file_list/large_folder.h"
#include "runtime/message_box.h"
#include "runtime/shell.h"
#include "ui/common/folder_listing.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"

namespace {

class SilentBoxes : public vexaro::runtime::MessageBoxLayer {
  public:
    int show(std::string_view, int, std::string_view) override { return vexaro::runtime::kButtonOk; }
};

}  // namespace

// A folder that cannot be made or entered ends the measurement with its reason.
int main(int argc, char** argv) try {
    QApplication application(argc, argv);
    vexaro::ui::prepareApplication(application);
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
    std::unique_ptr<vexaro::ui::Form1Window> window;
    const double opened = vexaro::bench::medianMilliseconds(kRuns, [&] {
        window.reset();
        window = std::make_unique<vexaro::ui::Form1Window>(shell, &boxes);
        window->QWidget::show();
        (void)QTest::qWaitForWindowExposed(window.get());
    });
    window->chooseFile("SORTEO.ASC");
    const double refreshed = vexaro::bench::medianMilliseconds(kRuns, [&] {
        window->refreshFileList();
        QApplication::processEvents();
    });
    const bool kept = window->chosenFileName() == "SORTEO.ASC" &&
                      window->findChild<QListWidget*>(QStringLiteral("File1"))->count() == count;
    std::printf(
        "Qt window, %d files (median of %d): listed in %.0f ms, opened in %.0f ms, list read again in %.0f "
        "ms%s\n",
        count, kRuns, listed, opened, refreshed, kept ? "" : " (WRONG LIST)");
    window.reset();
    std::filesystem::current_path(folder.parent_path());
    if (!given) std::filesystem::remove_all(folder);
    return kept ? 0 : 1;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "qt_file_list_bench: %s\n", failure.what());
    return 1;
}
