// Form1 on Win32: its life, and what the engine's handlers set in it.
#include "ui/win32/form1_window.h"

#include <shellapi.h>

#include <algorithm>

#include "runtime/file_status.h"
#include "runtime/printable_name.h"
#include "ui/common/folder_listing.h"
#include "ui/layout/control_ids.h"
#include "ui/win32/accessible_names.h"
#include "ui/win32/dpi.h"
#include "ui/win32/spanish_message_box.h"
#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"VexaroForm1";

// The fixed single border: caption, icon, minimise and close, no maximise and no resizing edge.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

COLORREF colourOf(const layout::Rgb& rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

Form1Window::Form1Window(runtime::ShellLayer& shell, std::string pageUrl, runtime::MessageBoxLayer* boxes)
    : startFolder_(runtime::currentFolder()),
      session_(
          *this, shell, [this] { return static_cast<void*>(window_); }, std::move(pageUrl)),
      boxes_(boxes != nullptr ? boxes : this) {}

Form1Window::~Form1Window() {
    for (Made& entry : controls_) {
        if (entry.font != nullptr) DeleteObject(entry.font);
        freePicture(entry.picture);
    }
    for (HBRUSH brush : brushes_) DeleteObject(brush);
    if (backdropBrush_ != nullptr) DeleteObject(backdropBrush_);
    if (backdrop_ != nullptr) DeleteObject(backdrop_);
    if (windowBrush_ != nullptr) DeleteObject(windowBrush_);
}

bool Form1Window::create(HINSTANCE instance, int showCommand) {
    instance_ = instance;
    const layout::Window& form = layout::window();
    windowBrush_ = CreateSolidBrush(colourOf(form.background));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = loadIcon(form.icon, GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = loadIcon(form.icon, GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = windowBrush_;
    windowClass.lpszClassName = kWindowClass;
    // A second window of the same program (the tests make one after another) finds the class there.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    // Placed where Windows puts a new window; sized once the dpi of its monitor is known.
    window_ = CreateWindowExW(kWindowExStyle, kWindowClass, wide(form.caption).c_str(), kWindowStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, layout::pixels(form.clientWidth),
                              layout::pixels(form.clientHeight), nullptr, nullptr, instance, this);
    if (window_ == nullptr) return false;

    createControls();
    createToolTips();
    fillLists();
    // Files dragged from Explorer arrive as WM_DROPFILES.
    if (!form.dropChoosesIn.empty()) DragAcceptFiles(window_, TRUE);

    session_.raise(engine::Event::Form_Load);

    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    for (const layout::Control* row : layout::keyboardOrder()) {
        HWND first = control(row->id);
        if (IsWindowEnabled(first)) {
            SetFocus(first);
            break;
        }
    }
    return true;
}

void Form1Window::loadPictures() {
    const int dpi = dpiOf(window_);
    for (Made& entry : controls_) {
        freePicture(entry.picture);
        if (!entry.row->picture.empty())
            entry.picture = loadPicture(entry.row->picture, dpi, entry.row->picture2x);
    }
}

const Form1Window::Made* Form1Window::made(HWND control) const {
    for (const Made& entry : controls_)
        if (entry.handle == control) return &entry;
    return nullptr;
}

HWND Form1Window::control(int id) const {
    for (const Made& entry : controls_)
        if (entry.row->id == id) return entry.handle;
    return nullptr;
}

void Form1Window::setCaption(int id, const std::string& caption) {
    SetWindowTextW(control(id), wide(caption).c_str());
}

std::string Form1Window::chosenFileName() const {
    const LRESULT selected = SendMessageW(control(IDC_FILE1), LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || selected < 0 || static_cast<std::size_t>(selected) >= fileNames_.size())
        return {};
    return fileNames_[static_cast<std::size_t>(selected)];
}

void Form1Window::chooseFile(const std::string& name) {
    // Windows' names differ in case only for the eye: an exact entry first, else one that differs in case.
    std::size_t found = fileNames_.size();
    const std::wstring wanted = wide(name);
    for (std::size_t i = 0; i < fileNames_.size() && found == fileNames_.size(); ++i)
        if (fileNames_[i] == name) found = i;
    for (std::size_t i = 0; i < fileNames_.size() && found == fileNames_.size(); ++i) {
        const std::wstring entry = wide(fileNames_[i]);
        if (CompareStringOrdinal(entry.c_str(), static_cast<int>(entry.size()), wanted.c_str(),
                                 static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL)
            found = i;
    }
    if (found == fileNames_.size()) return;
    HWND list = control(IDC_FILE1);
    SendMessageW(list, LB_SETCURSEL, found, 0);
    session_.raise(engine::Event::File1_Click);
}

// The captions name the file: shown as runtime::printableName shows names, as in the list.
void Form1Window::setLabel2Caption(const std::string& caption) {
    setCaption(IDC_LABEL2, runtime::printableName(caption));
}

void Form1Window::setLabel3Caption(const std::string& caption) {
    setCaption(IDC_LABEL3, runtime::printableName(caption));
    // The second line is set last: both are read out together.
    announceToScreenReaders(control(IDC_LABEL2));
    announceToScreenReaders(control(IDC_LABEL3));
}

void Form1Window::setLabel4Caption(const std::string& caption) {
    setCaption(IDC_LABEL4, runtime::printableName(caption));
}

// The help pointer follows the enabled state by itself: WM_SETCURSOR asks for it each time.
void Form1Window::setCommand1Enabled(bool enabled) {
    EnableWindow(control(IDC_COMMAND1), enabled ? TRUE : FALSE);
}

void Form1Window::setCommand3Enabled(bool enabled) {
    EnableWindow(control(IDC_COMMAND3), enabled ? TRUE : FALSE);
}

void Form1Window::refreshFileList() {
    fillFileList(fileListingKeeping(startFolder_, chosenFileName()));
}

void Form1Window::refreshLists() {
    fillFolderList(subfolders(startFolder_));
    // What the folder list's change does: the file list read again, a failure told in a box.
    session_.raise(engine::Event::Dir1_Change);
}

bool Form1Window::takeWindowKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    if (layout::window().refreshKey == layout::WindowKey::F5 && message.wParam == VK_F5) {
        refreshLists();
        return true;
    }
    return false;
}

void Form1Window::takeDroppedFile(const std::string& path) {
    const DroppedFile dropped = droppedFile(startFolder_, path);
    if (!dropped.refusal.empty()) {
        boxes_->show(dropped.refusal, runtime::MessageBoxStyle::kInformation, layout::window().caption);
        return;
    }
    // A file made since the list was last read is listed first.
    if (std::find(fileNames_.begin(), fileNames_.end(), dropped.chosen) == fileNames_.end())
        refreshFileList();
    chooseFile(dropped.chosen);
}

void Form1Window::onDropFiles(HDROP drop) {
    // The first file alone: the list chooses one at a time.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length, L'\0');
    const bool got = length > 0 && DragQueryFileW(drop, 0, path.data(), length + 1) == length;
    DragFinish(drop);
    if (got) takeDroppedFile(utf8(path));
}

void Form1Window::fillFileList(FileListing listing) {
    HWND list = control(IDC_FILE1);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // Room for every entry at once, rather than the list growing by steps as they come.
    std::size_t bytes = 0;
    for (const std::string& name : listing.names) bytes += (name.size() + 1) * sizeof(wchar_t);
    SendMessageW(list, LB_INITSTORAGE, listing.names.size(), static_cast<LPARAM>(bytes));
    // Shown with its controls and bidirectional marks escaped; chosen by its own bytes.
    for (const std::string& name : listing.names)
        SendMessageW(list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(wide(runtime::printableName(name)).c_str()));
    if (listing.selected >= 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(listing.selected), 0);
    fileNames_ = std::move(listing.names);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

int Form1Window::show(std::string_view prompt, int style, std::string_view title) {
    // The style codes are Windows' own message box types: 64 is MB_ICONINFORMATION with MB_OK.
    return spanishMessageBox(window_, promptLines(prompt).c_str(), wide(runtime::utf8OrLatin1(title)).c_str(),
                             static_cast<UINT>(style));
}

LRESULT CALLBACK Form1Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

}  // namespace vexaro::ui::win32
