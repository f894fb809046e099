// The wait pointer while a file operation runs on the window's one thread: set before it starts,
// the ordinary one given back when it ends. WM_SETCURSOR, which a message box's own loop still
// sends to the window, keeps it meanwhile (see isBusy); the box itself shows the ordinary pointer.
#pragma once

#include <windows.h>

namespace vexaro::ui::win32 {

class BusyPointer {
  public:
    BusyPointer() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) { ++depth(); }
    ~BusyPointer() {
        --depth();
        SetCursor(previous_ != nullptr ? previous_ : LoadCursorW(nullptr, IDC_ARROW));
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    static bool isBusy() { return depth() > 0; }

  private:
    static int& depth() {
        static int operations = 0;
        return operations;
    }
    HCURSOR previous_;
};

}  // namespace vexaro::ui::win32
