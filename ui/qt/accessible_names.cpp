#include "ui/qt/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QString>
#include <QWidget>

#include "ui/layout/form1_layout.h"
#include "ui/qt/clickable_label.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/result_announcer.h"

namespace vexaro::ui {

namespace {

QString tableText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The link and the logo are announced as links, and a screen reader can press them.
class AccessibleLink : public QAccessibleWidget {
  public:
    explicit AccessibleLink(ClickableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) emit static_cast<ClickableLabel*>(widget())->clicked();
    }
};

// A drop-down list called by its own name, with the entry it shows as its value: Qt on Linux
// would call it by that entry (the drive list would be "/").
class NamedComboBox : public QAccessibleWidget {
  public:
    explicit NamedComboBox(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        QString shown = static_cast<QComboBox*>(widget())->currentText();
        if (kind == QAccessible::Value) return shown;
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return shown;
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(Form1Window::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className()))
        return new AccessibleLink(static_cast<ClickableLabel*>(object));
    if (className == QLatin1String(ResultAnnouncer::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    // The window's one drop-down list is never edited: asked for when it is made, before it has its
    // name, so every such list gets the interface.
    if (className == QLatin1String(QComboBox::staticMetaObject.className())) {
        auto* list = static_cast<QComboBox*>(object);
        if (!list->isEditable()) return new NamedComboBox(list);
    }
    return nullptr;
}

}  // namespace

void presentWindowToScreenReaders() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleFor);
        return true;
    }();
    (void)installed;
}

void nameForScreenReaders(QWidget* control, const layout::Control& row) {
    if (!row.accessibleName.empty()) control->setAccessibleName(tableText(row.accessibleName));
    if (!row.accessibleDescription.empty())
        control->setAccessibleDescription(tableText(row.accessibleDescription));
}

}  // namespace vexaro::ui
