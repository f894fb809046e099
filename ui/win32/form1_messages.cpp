// Form1 on Win32: the window procedure. Colours, pointers and the owner-drawn controls follow the
// window's table; the notices of the controls go to form1_reactions.cpp.
#include "ui/layout/control_ids.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/busy_pointer.h"
#include "ui/win32/control_painting.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

COLORREF colourOf(const layout::Rgb& rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// The buffer holds one character more than the reported length because GetWindowTextW counts the
// terminator in its limit. The second resize cuts it to what was copied: a caption of 4 letters
// gives a buffer of 5, a result of 4 and a string of 4. No text, or a failed call, gives an empty
// string.
std::wstring windowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// These are the four messages that handle() answers with a brush. One missing here would stop at
// the frame, and the controls inside it would get default colours.
bool isControlColour(UINT message) {
    return message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLOREDIT ||
           message == WM_CTLCOLORBTN;
}

// What a frame passes on to the window: the notices and requests of the controls it holds.
bool passedToWindow(UINT message) {
    return message == WM_COMMAND || message == WM_DRAWITEM || message == WM_CONTEXTMENU ||
           isControlColour(message);
}

}  // namespace

// windowProcedure calls this once window_ is set, so messages sent while CreateWindowExW still
// runs go to DefWindowProcW instead. A case that returns has settled its message; one that breaks
// leaves it to DefWindowProcW below.
LRESULT Form1Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            const LRESULT brush =
                onControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
            // Zero means that onControlColour has no colours for this control, and the default
            // processing picks them.
            if (brush != 0) return brush;
            break;
        }
        case WM_DRAWITEM:
            onDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CONTEXTMENU:
            // wParam still names the list although the request may come through a frame, because
            // frameProcedure passes its parameters on unchanged.
            if (reinterpret_cast<HWND>(wParam) == control(IDC_FILE1)) {
                showFileMenu(reinterpret_cast<HWND>(wParam), lParam);
                return 0;
            }
            break;
        case WM_SETCURSOR:
            if (onSetCursor(reinterpret_cast<HWND>(wParam))) return TRUE;
            break;
        case WM_ACTIVATE: {
            // Windows forgets a child's focus when the window is left: it is given back on return.
            if (LOWORD(wParam) == WA_INACTIVE) {
                lastFocus_ = GetFocus();
            } else if (lastFocus_ != nullptr && IsChild(window_, lastFocus_)) {
                SetFocus(lastFocus_);
                // DefWindowProcW would set the focus to the window itself on activation and undo
                // the line above.
                return 0;
            }
            break;
        }
        case WM_DROPFILES:
            onDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_DPICHANGED:
            onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            // A parent gets WM_DESTROY before its children are destroyed, so the handles are still
            // valid here.
            for (const Made& entry : controls_) forgetScreenReaderNames(entry.handle);
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT Form1Window::onControlColour(HDC dc, HWND control) {
    const Made* entry = made(control);
    if (entry == nullptr) return 0;
    const layout::Control& row = *entry->row;
    if (row.kind == layout::Kind::Frame || row.kind == layout::Kind::PictureButton ||
        row.kind == layout::Kind::Button)
        return 0;
    SetTextColor(dc, row.text.source == layout::Paint::Source::Fixed ? colourOf(row.text.rgb)
                                                                     : GetSysColor(COLOR_WINDOWTEXT));
    switch (row.background.source) {
        case layout::Paint::Source::Transparent: {
            // The letters only: the backdrop behind the label, at the label's place, shows around them.
            SetBkMode(dc, TRANSPARENT);
            // Brush patterns start at the control's own corner unless shifted. For a label at (40,
            // 12) in the window the mapping turns origin into (40, 12), and the brush origin
            // becomes (-40, -12), so the label's first pixel shows the backdrop's pixel at (40,
            // 12).
            POINT origin{0, 0};
            MapWindowPoints(control, window_, &origin, 1);
            SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
            return reinterpret_cast<LRESULT>(backdropBrush_);
        }
        case layout::Paint::Source::Fixed: {
            const COLORREF colour = colourOf(row.background.rgb);
            SetBkColor(dc, colour);
            // The colour is read back from each brush, so the list needs no key beside it. Reuse
            // matters because this runs at each repaint; the destructor deletes the brushes.
            for (HBRUSH brush : brushes_) {
                LOGBRUSH kept{};
                GetObjectW(brush, sizeof(kept), &kept);
                if (kept.lbColor == colour) return reinterpret_cast<LRESULT>(brush);
            }
            brushes_.push_back(CreateSolidBrush(colour));
            return reinterpret_cast<LRESULT>(brushes_.back());
        }
        case layout::Paint::Source::SystemWindow:
        case layout::Paint::Source::Default:
            // The system owns this brush: it must not be deleted, so it stays out of brushes_.
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    return 0;
}

void Form1Window::onDrawItem(const DRAWITEMSTRUCT& item) {
    const Made* entry = made(item.hwndItem);
    if (entry == nullptr) return;
    const layout::Control& row = *entry->row;
    if (row.kind == layout::Kind::PictureButton) {
        paintPictureButton(item, entry->picture, windowText(item.hwndItem), dpi_);
    } else if (row.kind == layout::Kind::Picture) {
        paintPicture(item, entry->picture, row.border == layout::Border::Sunken,
                     colourOf(layout::window().background), dpi_);
    } else if (row.kind == layout::Kind::DirectoryList && item.itemID < folders_.size()) {
        // An empty list can ask for item -1, which as an unsigned number is the largest there is,
        // so the size check above turns it away too.
        paintFolderEntry(item, folders_[item.itemID], colourOf(row.background.rgb), dpi_);
    }
}

bool Form1Window::onSetCursor(HWND control) {
    // Being busy comes before any control's own pointer, and also holds over parts of the window
    // that have no entry in controls_.
    if (BusyPointer::isBusy()) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return true;
    }
    const Made* entry = made(control);
    if (entry == nullptr) return false;
    if (entry->row->pointer == layout::Pointer::Hand) {
        SetCursor(handPointer(dpi_));
        return true;
    }
    // The help pointer shows over a button only while it can be pressed.
    if (entry->row->pointer == layout::Pointer::HelpWhileEnabled && IsWindowEnabled(control)) {
        SetCursor(LoadCursorW(nullptr, IDC_HELP));
        return true;
    }
    return false;
}

// dpi_ and the pictures change together, before the window is resized, because onDrawItem hands
// both to the painters. The suggested rectangle gives edges while SetWindowPos wants a size: left
// 100 and right 900 make a width of 800.
void Form1Window::onDpiChanged(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    loadPictures();
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    placeControls();
    InvalidateRect(window_, nullptr, TRUE);
}

// Controls in a frame send their notices to the frame, their direct parent. The window's answer is
// returned as it is, so a brush or TRUE reaches the control that asked.
LRESULT CALLBACK Form1Window::frameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (passedToWindow(message)) return SendMessageW(GetParent(frame), message, wParam, lParam);
    if (message == WM_ERASEBKGND) {
        // A frame fills itself with the desktop's face colour, as a form's frame does.
        RECT inside{};
        GetClientRect(frame, &inside);
        FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    return CallWindowProcW(originalFrameProcedure_, frame, message, wParam, lParam);
}

LRESULT CALLBACK Form1Window::driveListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    // The list paints itself first; an edge drawn before this call would be painted over.
    const LRESULT result = CallWindowProcW(originalDriveListProcedure_, list, message, wParam, lParam);
    if (message == WM_PAINT || message == WM_ENABLE) {
        const layout::Control* row = layout::controlWithId(GetDlgCtrlID(list));
        if (row != nullptr) paintFlatEdge(list, colourOf(row->background.rgb));
    }
    return result;
}

}  // namespace vexaro::ui::win32
