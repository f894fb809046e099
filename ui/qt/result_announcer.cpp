#include "ui/qt/result_announcer.h"

namespace vexaro::ui {

ResultAnnouncer::ResultAnnouncer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("ResultAnnouncer"));
    // One pixel under every other control: nothing to see, click or reach with Tab.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ResultAnnouncer::announce(const QString& text) {
    setAccessibleName(text);
    // Shown anew, the notification is spoken anew.
    hide();
    lower();
    show();
}

}  // namespace vexaro::ui
