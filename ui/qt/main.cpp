// VEXARO: converts 6/49 combination files between the KORVAL and the LEGAL formats, in the folder
// it is started from.
#include <QApplication>

#include "runtime/shell.h"
#include "runtime/signal_cleanup.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1.h"

int main(int argc, char** argv) {
    // A window closed by a signal during a conversion leaves no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    // Qt takes its own options; the program reads no command line of its own.
    QApplication application(argc, argv);
    vexaro::ui::prepareApplication(application);

    vexaro::runtime::ShellLayer shell;
    vexaro::ui::Form1 window(shell);
    window.show();
    return application.exec();
}
