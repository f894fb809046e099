// VEXARO: converts 6/49 combination files between the KORVAL and the LEGAL formats, in the folder
// it is started from, or in the folder of the file it is given.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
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

namespace {

constexpr const char* kNoDisplay =
    "vexaro: no se puede abrir la ventana: no hay ninguna pantalla a la que conectarse (DISPLAY o "
    "WAYLAND_DISPLAY). Abra VEXARO desde el escritorio, o use vexaro-cli en la terminal.\n";

// Qt ends the program (abort, exit status 134) with an English text when its window system cannot
// start: without a display, or with one that does not answer. The Spanish message and status 1
// take their place.
// Qt's warnings on the way are kept, and shown only once the window system has started.
std::vector<std::string>& startWarnings() {
    static std::vector<std::string> warnings;
    return warnings;
}

void refuseWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        startWarnings().push_back(message.toStdString());
        return;
    }
    std::cerr << kNoDisplay << std::flush;
    std::_Exit(1);
}

// A failure before the window exists, in a box whose one button says "Aceptar" like every other.
void showStartFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VEXARO"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    box.exec();
}

}  // namespace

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
    const QtMessageHandler previousHandler = qInstallMessageHandler(refuseWithoutDisplay);
    QApplication application(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const std::string& warning : startWarnings()) std::cerr << warning << '\n';
    vexaro::ui::prepareApplication(application);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const std::string refusal = vexaro::ui::refusalForCommandLine(arguments); !refusal.empty()) {
        // Started from a menu or a file manager, nobody sees standard error.
        std::cerr << refusal << std::flush;
        showStartFailure(QString::fromStdString(refusal).trimmed());
        return 1;
    }
    std::string chosen;
    try {
        chosen =
            vexaro::ui::enterStartPlace(vexaro::ui::startPlaceFor(vexaro::ui::placeArguments(arguments)));
    } catch (const vexaro::runtime::Failure& failure) {
        // No window on another folder, where a file of the same name may be listed.
        std::cerr << "vexaro: " << failure.what() << '\n' << std::flush;
        showStartFailure(vexaro::ui::shownText(failure.what()));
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
