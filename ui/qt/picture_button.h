// A push button that shows its picture above its caption, the caption broken into lines between
// words where it is wider than the button (the verification button Command2).
#pragma once

#include <QPixmap>
#include <QPushButton>

namespace vexaro::ui {

class PictureButton : public QPushButton {
    Q_OBJECT

  public:
    PictureButton(const QString& caption, const QPixmap& picture, QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace vexaro::ui
