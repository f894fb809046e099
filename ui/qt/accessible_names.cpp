#include "ui/qt/accessible_names.h"

#include <QString>
#include <QWidget>
#include <array>

namespace vexaro::ui {

namespace {

struct AccessibleText {
    const char* control;
    const char* name;
    const char* description;
};

constexpr std::array<AccessibleText, 7> kAccessibleTexts = {{
    {"Drive1", "Unidad de la carpeta de trabajo", "Muestra la unidad en la que está la carpeta de trabajo."},
    {"Dir1", "Carpetas de la carpeta de trabajo",
     "Muestra la ruta de la carpeta de trabajo y sus subcarpetas."},
    {"File1", "Archivos de combinaciones",
     "Archivos .txt, .asc y .lot de la carpeta de trabajo; elija uno para verificarlo."},
    {"Image1", "VEXARO, conversor de combinaciones 6/49", ""},
    {"Image3", "Globo terráqueo", ""},
    {"Label1", "Descubre el proyecto del programa KORVAL",
     "Enlace: abre la web del programa KORVAL en el navegador."},
    {"Image2", "Logotipo de KORVAL", "Enlace: abre la web oficial del programa KORVAL en el navegador."},
}};

}  // namespace

void nameControlsForScreenReaders(QWidget* window) {
    for (const AccessibleText& text : kAccessibleTexts) {
        auto* control = window->findChild<QWidget*>(QLatin1String(text.control));
        if (control == nullptr) continue;
        control->setAccessibleName(QString::fromUtf8(text.name));
        control->setAccessibleDescription(QString::fromUtf8(text.description));
    }
}

}  // namespace vexaro::ui
