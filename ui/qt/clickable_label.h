// A label that reports a click, for the link text Label1 and the logo picture Image2. It takes the
// focus from the Tab key (not from the mouse), shows it with a dotted frame, and reports Return,
// keypad Enter and Space as a click, so that the link works without a mouse.
#pragma once

#include <QLabel>

namespace vexaro::ui {

class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ClickableLabel(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace vexaro::ui
