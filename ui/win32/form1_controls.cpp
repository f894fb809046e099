// Form1 on Win32: the controls made from the window's table and placed at the window's dpi.
#include <windows.h>

#include <commctrl.h>

#include "ui/layout/control_ids.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/dpi.h"
#include "ui/win32/form1_window.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_fonts.h"

namespace vexaro::ui::win32 {

namespace {

struct ClassAndStyle {
    const wchar_t* windowClass;
    DWORD style;
};

DWORD alignmentStyle(const layout::Control& row) {
    // No label grows or wraps to fit its text: what does not fit is cut off.
    DWORD style = row.align == layout::Align::Centre  ? SS_CENTER
                  : row.align == layout::Align::Right ? SS_RIGHT
                                                      : SS_LEFTNOWORDWRAP;
    // One line of text, centred top to bottom.
    if (row.verticalAlign == layout::VerticalAlign::Centre) style |= SS_CENTERIMAGE;
    return style;
}

ClassAndStyle classAndStyle(const layout::Control& row) {
    const DWORD border = row.border == layout::Border::Flat ? WS_BORDER : 0;
    const DWORD clickable = row.pointer == layout::Pointer::Hand || !row.toolTip.empty() ? SS_NOTIFY : 0;
    switch (row.kind) {
        case layout::Kind::Frame:
            return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN};
        case layout::Kind::DriveList:
            return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL};
        case layout::Kind::DirectoryList:
            return {L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL | border};
        case layout::Kind::FileList:
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | border};
        case layout::Kind::PictureButton:
            return {L"BUTTON", BS_OWNERDRAW};
        case layout::Kind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | BS_CENTER | BS_VCENTER};
        case layout::Kind::Label:
            return {L"STATIC", alignmentStyle(row) | SS_NOPREFIX | clickable | border};
        case layout::Kind::Picture:
            return {L"STATIC", SS_OWNERDRAW | clickable};
    }
    return {L"STATIC", 0};
}

// The labels and pictures that raise a reaction are links: the keyboard presses them too.
bool isLink(const layout::Control& row) {
    return row.reaction && (row.kind == layout::Kind::Label || row.kind == layout::Kind::Picture);
}

// A picture's window text is never drawn; it is what a screen reader reads for it.
std::string_view windowTextOf(const layout::Control& row) {
    return row.kind == layout::Kind::Picture ? layout::accessibleNameOf(row) : row.caption;
}

}  // namespace

WNDPROC Form1Window::originalFrameProcedure_ = nullptr;
WNDPROC Form1Window::originalDriveListProcedure_ = nullptr;
WNDPROC Form1Window::originalLinkProcedure_ = nullptr;

void Form1Window::createControls() {
    controls_.reserve(layout::controls().size());
    for (const layout::Control& row : layout::controls()) {
        // Frames stand in the table before the controls they hold.
        const layout::Control* frame = layout::containerOf(row);
        HWND container = frame == nullptr ? window_ : control(frame->id);
        HWND made = createControl(row, container, row.id);
        nameForScreenReaders(made, row, isLink(row));
        controls_.push_back({&row, made, nullptr, {}});
    }
    // Before placing: placing draws the pictures into the labels' backdrop.
    loadPictures();
    placeControls();
}

HWND Form1Window::createControl(const layout::Control& row, HWND container, int id) {
    const ClassAndStyle made = classAndStyle(row);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | made.style;
    if (row.takesFocus) style |= WS_TABSTOP;
    if (!row.enabledAtStart) style |= WS_DISABLED;
    // A frame holds its controls: the keyboard moves through them as through the window's own.
    const DWORD exStyle = row.kind == layout::Kind::Frame ? WS_EX_CONTROLPARENT : 0;
    HWND handle =
        CreateWindowExW(exStyle, made.windowClass, wide(windowTextOf(row)).c_str(), style, 0, 0, 0, 0,
                        container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    // Each new control goes under the ones made before it: the table's order is the stacking order,
    // and with it the order the keyboard follows.
    SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (row.kind == layout::Kind::Frame)
        originalFrameProcedure_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frameProcedure)));
    if (row.kind == layout::Kind::DriveList)
        originalDriveListProcedure_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(driveListProcedure)));
    if (isLink(row))
        originalLinkProcedure_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(linkProcedure)));
    return handle;
}

void Form1Window::placeControls() {
    dpi_ = dpiOf(window_);
    for (Made& entry : controls_) {
        const layout::Twips& place = entry.row->place;
        SetWindowPos(entry.handle, nullptr, layout::pixels(place.left, dpi_), layout::pixels(place.top, dpi_),
                     layout::pixels(place.width, dpi_), layout::pixels(place.height, dpi_),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (entry.font != nullptr) DeleteObject(entry.font);
        entry.font = createFont(entry.row->font, dpi_);
        if (entry.font != nullptr)
            SendMessageW(entry.handle, WM_SETFONT, reinterpret_cast<WPARAM>(entry.font), TRUE);
    }
    // The drive list's closed box fills its place; the folder list's entries fit their font.
    const layout::Control& drive = *layout::controlWithId(IDC_DRIVE1);
    const layout::Control& folders = *layout::controlWithId(IDC_DIR1);
    const int lineHeight = layout::fontPixels(folders.font.points, dpi_) + MulDiv(4, dpi_, 96);
    const int driveHeight = layout::pixels(drive.place.height, dpi_);
    SendMessageW(control(IDC_DRIVE1), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), driveHeight - 6);
    SendMessageW(control(IDC_DRIVE1), CB_SETITEMHEIGHT, 0, lineHeight);
    SendMessageW(control(IDC_DIR1), LB_SETITEMHEIGHT, 0, lineHeight);

    const layout::Window& form = layout::window();
    RECT outer{0, 0, layout::pixels(form.clientWidth, dpi_), layout::pixels(form.clientHeight, dpi_)};
    adjustWindowRect(outer, GetWindowLongW(window_, GWL_STYLE), GetWindowLongW(window_, GWL_EXSTYLE), dpi_);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    makeBackdrop();
}

void Form1Window::createToolTips() {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
    if (toolTips_ == nullptr) return;
    // Long tips stay on one line, as the window shows them; the screen's width is the limit.
    SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    for (const Made& entry : controls_) {
        if (entry.row->toolTip.empty()) continue;
        std::wstring text = wide(entry.row->toolTip);
        TOOLINFOW tool{};
        // The size without the last field, which the common controls before version 6 refuse.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(entry.handle);
        tool.uId = reinterpret_cast<UINT_PTR>(entry.handle);
        tool.lpszText = text.data();
        SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Form1Window::fillLists() {
    const DriveEntries drives = driveEntries(startFolder_);
    HWND driveList = control(IDC_DRIVE1);
    for (const std::wstring& name : drives.names)
        SendMessageW(driveList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (drives.selected >= 0) SendMessageW(driveList, CB_SETCURSEL, static_cast<WPARAM>(drives.selected), 0);

    StartFolder start = readStartFolder(startFolder_);
    fillFolderList(start.subfolders);
    fillFileList(std::move(start.files));
}

void Form1Window::fillFolderList(const std::vector<std::string>& subfolders) {
    folders_ = folderEntries(startFolder_, subfolders);
    HWND folderList = control(IDC_DIR1);
    SendMessageW(folderList, LB_RESETCONTENT, 0, 0);
    int current = -1;
    for (std::size_t i = 0; i < folders_.size(); ++i) {
        SendMessageW(folderList, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
        if (folders_[i].open) current = static_cast<int>(i);
    }
    if (current >= 0) SendMessageW(folderList, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
}

void Form1Window::makeBackdrop() {
    RECT client{};
    GetClientRect(window_, &client);
    HDC screen = GetDC(window_);
    HDC dc = CreateCompatibleDC(screen);
    if (backdrop_ != nullptr) DeleteObject(backdrop_);
    backdrop_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(dc, backdrop_);
    FillRect(dc, &client, windowBrush_);
    // The pictures as they draw themselves, so that the labels over them show them around their
    // letters; from the bottom of the stacking up, so that the first row ends on top.
    for (auto entry = controls_.rbegin(); entry != controls_.rend(); ++entry) {
        if (entry->row->kind != layout::Kind::Picture) continue;
        RECT place{};
        GetWindowRect(entry->handle, &place);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.hwndItem = entry->handle;
        item.hDC = dc;
        item.rcItem = place;
        onDrawItem(item);
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    ReleaseDC(window_, screen);
    if (backdropBrush_ != nullptr) DeleteObject(backdropBrush_);
    backdropBrush_ = CreatePatternBrush(backdrop_);
}

}  // namespace vexaro::ui::win32
