/*
 * Shows a line over a control's edge while it has the focus. One object is both the control's
 * child, drawn on top, and the filter on its events, so the control's own class needs no change.
 */
#include "ui/qt/focus_frame.h"

#include <QEvent>
#include <QPainter>
#include <QPen>

namespace vexaro::ui {

namespace {

constexpr int kLineWidth = 2;

}  // namespace

FocusFrame::FocusFrame(QWidget* control) : QWidget(control) {
    // Drawn over the control, taking neither clicks nor the focus, and not there for screen readers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    hide();
}

void FocusFrame::attach(QWidget* control) {
    // The control is the frame's parent and deletes it with itself.
    control->installEventFilter(new FocusFrame(control));
}

// Only watches: the base class returns false, so the control still gets the event.
bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(control->rect());
            raise();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Resize:
            setGeometry(control->rect());
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor line = parentWidget()->palette().color(QPalette::Active, QPalette::Highlight);
    painter.setPen(QPen(line, kLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is centred on its path, so one pixel inwards keeps the line inside: at width 100 it
    // covers 0 to 2 and 98 to 100.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace vexaro::ui
