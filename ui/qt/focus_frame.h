// A clear mark on a control while it has the keyboard focus: a 2-pixel line in the control's
// highlight colour drawn over its edge. The file list shows its focus so; only the row's text
// colour changed before, which the eye does not find, and the style's own focus line is faint.
#pragma once

#include <QWidget>

namespace vexaro::ui {

class FocusFrame : public QWidget {
  public:
    // Marks the control's focus for as long as the control lives.
    static void attach(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    explicit FocusFrame(QWidget* control);
};

}  // namespace vexaro::ui
