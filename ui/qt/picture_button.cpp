#include "ui/qt/picture_button.h"

#include <algorithm>

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vexaro::ui {

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 4;  // between the picture and the first line of the caption

}  // namespace

PictureButton::PictureButton(const QString& caption, const QPixmap& picture, QWidget* parent)
    : QPushButton(caption, parent), picture_(picture) {}

void PictureButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the bevel and the focus frame; picture and caption are laid out here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect inside = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRect textBox = painter.fontMetrics().boundingRect(inside, flags, text());
    // In the window's own pixels: a doubled picture for a scaling screen takes the plain one's room.
    const QSize pictureSize = picture_.deviceIndependentSize().toSize();
    const int pictureHeight = picture_.isNull() ? 0 : pictureSize.height() + kGap;
    const int blockHeight = pictureHeight + textBox.height();
    // A pressed button shifts its contents down and to the right, as plain buttons do.
    const int shift = isDown() ? 1 : 0;
    int top = inside.top() + std::max(0, (inside.height() - blockHeight) / 2) + shift;

    if (!picture_.isNull()) {
        const int left = inside.left() + (inside.width() - pictureSize.width()) / 2 + shift;
        painter.drawPixmap(left, top, picture_);
        top += pictureHeight;
    }
    const QRect captionBox(inside.left() + shift, top, inside.width(), inside.bottom() - top + 1);
    style()->drawItemText(&painter, captionBox, flags, palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace vexaro::ui
