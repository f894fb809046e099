// Return and keypad Enter press the focused button, as they do on Windows. Qt presses a focused
// button only with Space outside dialogs; this filter, installed on a button, adds the two keys.
#pragma once

#include <QObject>

class QAbstractButton;

namespace vexaro::ui {

class ReturnPressesButton : public QObject {
    Q_OBJECT

  public:
    // Installs one filter, owned by the button, that presses it on Return and Enter.
    static void installOn(QAbstractButton* button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};

}  // namespace vexaro::ui
