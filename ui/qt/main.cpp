// VEXARO: converts 6/49 combination files between the KORVAL and the LEGAL formats, in the folder
// it is started from, or in the folder of the file it is given.
#include <QApplication>
#include <string>
#include <vector>

#include "runtime/shell.h"
#include "runtime/signal_cleanup.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/start_place.h"

int main(int argc, char** argv) {
    // A window closed by a signal during a conversion leaves no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    // Qt takes its own options out of argv; what is left is the file or folder to start in, kept
    // as the bytes the desktop gave.
    QApplication application(argc, argv);
    vexaro::ui::prepareApplication(application);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string chosen = vexaro::ui::enterStartPlace(vexaro::ui::startPlaceFor(arguments));

    vexaro::runtime::ShellLayer shell;
    vexaro::ui::Form1Window window(shell);
    if (!chosen.empty()) window.chooseFile(chosen);
    window.show();
    return application.exec();
}
