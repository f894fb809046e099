// The wait pointer while a file operation runs. Everything runs on the one thread, so the pointer
// is set before the operation starts and the window cannot change it until it ends; an operation
// that takes longer than a blink (a verification or conversion of a large file) shows it. A
// message box asked for meanwhile gets the ordinary pointer back for its answer.
#pragma once

#include <QGuiApplication>

namespace vexaro::ui {

class BusyPointer {
  public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Around a message box: the ordinary pointer while it waits for an answer, when an operation is busy.
class PointerForAnswer {
  public:
    PointerForAnswer() : busy_(QGuiApplication::overrideCursor() != nullptr) {
        if (busy_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~PointerForAnswer() {
        if (busy_) QGuiApplication::restoreOverrideCursor();
    }
    PointerForAnswer(const PointerForAnswer&) = delete;
    PointerForAnswer& operator=(const PointerForAnswer&) = delete;

  private:
    bool busy_;
};

}  // namespace vexaro::ui
