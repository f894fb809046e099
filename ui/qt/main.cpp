// VEXARO: converts 6/49 combination files between the KORVAL and the LEGAL formats, in the folder
// it is started from, or in the folder of the file it is given.
#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/failure.h"
#include "runtime/shell.h"
#include "runtime/signal_cleanup.h"
#include "runtime/temporary_names.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/command_line.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/shown_text.h"
#include "ui/qt/start_place.h"

int main(int argc, char** argv) {
    // --help and --version need no display.
    if (const auto answer = vexaro::ui::answerForCommandLine({argv + 1, argv + argc})) {
        std::cout << *answer << std::flush;
        return std::cout ? 0 : 1;
    }
    // A window closed by a signal during a conversion leaves no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    // Qt takes its own options out of argv; what is left is the file or folder to start in, kept
    // as the bytes the desktop gave.
    QApplication application(argc, argv);
    vexaro::ui::prepareApplication(application);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::string refusal = vexaro::ui::refusalForCommandLine(arguments); !refusal.empty()) {
        // Started from a menu or a file manager, nobody sees standard error.
        std::cerr << refusal << std::flush;
        QMessageBox::critical(nullptr, QStringLiteral("VEXARO"), QString::fromStdString(refusal).trimmed());
        return 1;
    }
    std::string chosen;
    try {
        chosen = vexaro::ui::enterStartPlace(vexaro::ui::startPlaceFor(vexaro::ui::placeArguments(arguments)));
    } catch (const vexaro::runtime::Failure& failure) {
        // No window on another folder, where a file of the same name may be listed.
        std::cerr << "vexaro: " << failure.what() << '\n' << std::flush;
        QMessageBox::critical(nullptr, QStringLiteral("VEXARO"), vexaro::ui::shownText(failure.what()));
        return 1;
    }
    // Temporary files that a killed run left in the folder the window writes.
    vexaro::runtime::removeStaleTemporaryFilesIn("");

    vexaro::runtime::ShellLayer shell;
    vexaro::ui::Form1Window window(shell);
    if (!chosen.empty()) window.chooseFile(chosen);
    window.show();
    return application.exec();
}
