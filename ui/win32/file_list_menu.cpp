// Form1 on Win32: the file list's menu, from its table (ui/layout/file_list_menu). Windows sends
// WM_CONTEXTMENU for a right click, Shift+F10 and the menu key alike.
#include "ui/layout/file_list_menu.h"
#include "ui/win32/busy_pointer.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/menu_dialogs.h"
#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

constexpr UINT kFirstItem = 0x7100;  // menu item ids: kFirstItem + the item's place in the table

}  // namespace

void Form1Window::showFileMenu(HWND list, LPARAM at) {
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    if (at == -1) {
        // From the keyboard: beside the chosen entry, or the list's corner.
        RECT entry{};
        const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
        if (selected == LB_ERR || SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(selected),
                                               reinterpret_cast<LPARAM>(&entry)) == LB_ERR)
            entry = RECT{0, 0, 0, 0};
        point = POINT{entry.left + 20, entry.bottom};
        ClientToScreen(list, &point);
    }
    HMENU menu = CreatePopupMenu();
    const auto items = layout::fileListMenu();
    for (std::size_t i = 0; i < items.size(); ++i)
        AppendMenuW(menu, MF_STRING, kFirstItem + static_cast<UINT>(i), wide(items[i].caption).c_str());
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                         point.x, point.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (chosen < kFirstItem || chosen >= kFirstItem + items.size()) return;
    runFileAction(items[chosen - kFirstItem].action);
}

void Form1Window::runFileAction(engine::FileAction action) {
    session_.runMenuItem(action,
                         {[this] { return askPartSize(window_); }, [this] { return askDraw(window_); },
                          [](const std::function<void()>& work) {
                              const BusyPointer busy;
                              work();
                          }});
}

}  // namespace vexaro::ui::win32
