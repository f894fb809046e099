#include "ui/qt/application_setup.h"

#include <QApplication>

#include "ui/qt/window_fonts.h"

// The resources live in a static library; naming them here keeps the linker from dropping them.
static void registerCarriedResources() {
    Q_INIT_RESOURCE(vexaro);
}

namespace vexaro::ui {

void prepareApplication(QApplication& application) {
    application.setApplicationName(QString::fromLatin1(kApplicationName));
    application.setApplicationVersion(QString::fromLatin1(kApplicationVersion));
    registerCarriedResources();
    loadCarriedFonts();
}

}  // namespace vexaro::ui
