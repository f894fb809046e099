/*
 * Filters a button's key presses and turns Return or keypad Enter into a click; other events, and
 * keys on a disabled button, pass on.
 */
#include "ui/qt/return_presses_button.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace vexaro::ui {

void ReturnPressesButton::installOn(QAbstractButton* button) {
    button->installEventFilter(new ReturnPressesButton(button));
}

bool ReturnPressesButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || !button->isEnabled()) return false;
    // A held key presses the button once, not once per repeat.
    if (!key->isAutoRepeat()) button->click();
    // Repeats are swallowed too, so a held key reaches neither the button nor its parent.
    return true;
}

}  // namespace vexaro::ui
