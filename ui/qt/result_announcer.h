// Tells screen readers the window's result lines as soon as an operation has set them. Orca passes
// over a change of a label's text ("Ignoring event type due to role"), but speaks a notification
// that is shown: this invisible child carries the lines as a notification's name and is shown
// again each time.
#pragma once

#include <QString>
#include <QWidget>

namespace vexaro::ui {

class ResultAnnouncer : public QWidget {
    Q_OBJECT

  public:
    explicit ResultAnnouncer(QWidget* window);

    // Shows the text to screen readers as a notification, once.
    void announce(const QString& text);
};

}  // namespace vexaro::ui
