#include "ui/qt/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <array>

#include "ui/qt/clickable_label.h"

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

// The link and the logo are announced as links, and a screen reader can press them.
class AccessibleLink : public QAccessibleWidget {
  public:
    explicit AccessibleLink(ClickableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) emit static_cast<ClickableLabel*>(widget())->clicked();
    }
};

QAccessibleInterface* accessibleLinkFor(const QString& className, QObject* object) {
    auto* label = qobject_cast<ClickableLabel*>(object);
    if (label == nullptr || className != QLatin1String(ClickableLabel::staticMetaObject.className()))
        return nullptr;
    return new AccessibleLink(label);
}

}  // namespace

void nameControlsForScreenReaders(QWidget* window) {
    static const bool linksInstalled = [] {
        QAccessible::installFactory(&accessibleLinkFor);
        return true;
    }();
    (void)linksInstalled;
    for (const AccessibleText& text : kAccessibleTexts) {
        auto* control = window->findChild<QWidget*>(QLatin1String(text.control));
        if (control == nullptr) continue;
        control->setAccessibleName(QString::fromUtf8(text.name));
        control->setAccessibleDescription(QString::fromUtf8(text.description));
    }
}

}  // namespace vexaro::ui
