// Form1 on Win32: what working a control raises in the session, as its row of the window's table
// says. Each kind of control tells of it with its own notice; the link and the logo also answer
// the keyboard, as the buttons do.
#include "ui/win32/busy_pointer.h"
#include "ui/win32/form1_window.h"

namespace vexaro::ui::win32 {

namespace {

// The notice with which a control of that kind tells that it was worked; -1 for a kind that tells
// nothing.
int workedNotice(layout::Kind kind) {
    // LBN_SELCHANGE and CBN_SELCHANGE are both 1, BN_CLICKED and STN_CLICKED both 0: each kind keeps
    // its own notice's name all the same.
    // NOLINTBEGIN(bugprone-branch-clone)
    switch (kind) {
        case layout::Kind::FileList:
        case layout::Kind::DirectoryList:
            return LBN_SELCHANGE;
        case layout::Kind::DriveList:
            return CBN_SELCHANGE;
        case layout::Kind::PictureButton:
        case layout::Kind::Button:
            return BN_CLICKED;
        case layout::Kind::Label:
        case layout::Kind::Picture:
            return STN_CLICKED;
        case layout::Kind::Frame:
            break;
    }
    // NOLINTEND(bugprone-branch-clone)
    return -1;
}

}  // namespace

void Form1Window::onCommand(int id, int notification) {
    if (id == IDOK) {
        // Return: IsDialogMessage asks for the default button, and the window has none; the
        // focused button or link is pressed instead, as the space bar does.
        pressFocusedControl();
        return;
    }
    const layout::Control* row = layout::controlWithId(id);
    if (row == nullptr || !row->reaction || notification != workedNotice(row->kind)) return;
    if (engine::worksOnFiles(*row->reaction)) {
        const BusyPointer busy;
        session_.raise(*row->reaction);
    } else {
        session_.raise(*row->reaction);
    }
}

void Form1Window::pressFocusedControl() {
    HWND focused = GetFocus();
    const Made* entry = made(focused);
    if (entry == nullptr || !IsWindowEnabled(focused)) return;
    switch (entry->row->kind) {
        case layout::Kind::Button:
        case layout::Kind::PictureButton:
            SendMessageW(focused, BM_CLICK, 0, 0);
            break;
        case layout::Kind::Label:
        case layout::Kind::Picture:
            if (entry->row->reaction) session_.raise(*entry->row->reaction);
            break;
        default:
            break;
    }
}

// The link and the logo: the space bar presses them, and while they have the focus a dotted line
// goes round them, in the link's own letter colour or white round the logo, both of which read on
// the navy window.
LRESULT CALLBACK Form1Window::linkProcedure(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool firstPress = (lParam & (1L << 30)) == 0;
    if (message == WM_KEYDOWN && wParam == VK_SPACE && firstPress) {
        SendMessageW(GetParent(link), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), STN_CLICKED),
                     reinterpret_cast<LPARAM>(link));
        return 0;
    }
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) InvalidateRect(link, nullptr, TRUE);
    const LRESULT result = CallWindowProcW(originalLinkProcedure_, link, message, wParam, lParam);
    if (message == WM_PAINT && GetFocus() == link) {
        const layout::Control* row = layout::controlWithId(GetDlgCtrlID(link));
        const layout::Rgb letters = row != nullptr ? row->text.rgb : layout::Rgb{};
        const COLORREF line = row != nullptr && row->kind == layout::Kind::Label
                                  ? RGB(letters.red, letters.green, letters.blue)
                                  : RGB(0xFF, 0xFF, 0xFF);
        RECT box{};
        GetClientRect(link, &box);
        HDC dc = GetDC(link);
        HPEN pen = CreatePen(PS_DOT, 1, line);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        ReleaseDC(link, dc);
    }
    return result;
}

}  // namespace vexaro::ui::win32
