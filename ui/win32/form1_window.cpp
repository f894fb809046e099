// Form1 on Win32: its life, and what the engine's handlers set in it.
#include "ui/win32/form1_window.h"

#include "ui/common/folder_listing.h"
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
    : startFolder_(std::filesystem::current_path()),
      handlers_(state_, *this, channels_),
      webLink_(
          shell, *this, [this] { return static_cast<void*>(window_); }, std::move(pageUrl)),
      boxes_(boxes != nullptr ? boxes : this) {
    // A saved check report opens through the same shell binding as the web page, bound lazily.
    handlers_.setDocumentOpener(&webLink_);
}

Form1Window::~Form1Window() {
    for (Made& entry : controls_)
        if (entry.font != nullptr) DeleteObject(entry.font);
    for (HBRUSH brush : brushes_) DeleteObject(brush);
    if (backdropBrush_ != nullptr) DeleteObject(backdropBrush_);
    if (backdrop_ != nullptr) DeleteObject(backdrop_);
    if (windowBrush_ != nullptr) DeleteObject(windowBrush_);
    freePicture(globe_);
    freePicture(tick_);
    freePicture(logo_);
    freePicture(banner_);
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

    tick_ = loadPicture(layout::control("Command2").picture);
    logo_ = loadPicture(layout::control("Image2").picture);
    banner_ = loadPicture(layout::control("Image1").picture);
    // The globe at its own 32 × 32 pixels, scaled with the others when it is drawn.
    HICON globe = loadIcon(layout::control("Image3").picture, 32);
    globe_ = iconPicture(globe);
    if (globe != nullptr) DestroyIcon(globe);
    createControls();
    createToolTips();
    fillLists();

    handlers_.runGuarded(&engine::FormHandlers::Form_Load);

    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    HWND first = nullptr;
    int firstTab = 1 << 30;
    for (const Made& entry : controls_) {
        const bool canFocus = (GetWindowLongW(entry.handle, GWL_STYLE) & WS_TABSTOP) != 0;
        if (canFocus && IsWindowEnabled(entry.handle) && *entry.row->tabIndex < firstTab) {
            first = entry.handle;
            firstTab = *entry.row->tabIndex;
        }
    }
    if (first != nullptr) SetFocus(first);
    return true;
}

const Form1Window::Made* Form1Window::made(HWND control) const {
    for (const Made& entry : controls_)
        if (entry.handle == control) return &entry;
    return nullptr;
}

HWND Form1Window::control(std::string_view name) const {
    for (const Made& entry : controls_)
        if (entry.row->name == name) return entry.handle;
    return nullptr;
}

void Form1Window::setCaption(std::string_view name, const std::string& caption) {
    SetWindowTextW(control(name), wide(caption).c_str());
}

std::string Form1Window::chosenFileName() const {
    const LRESULT selected = SendMessageW(control("File1"), LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || selected < 0 || static_cast<std::size_t>(selected) >= fileNames_.size())
        return {};
    return fileNames_[static_cast<std::size_t>(selected)];
}

void Form1Window::setLabel2Caption(const std::string& caption) {
    setCaption("Label2", caption);
}

void Form1Window::setLabel3Caption(const std::string& caption) {
    setCaption("Label3", caption);
}

// The help pointer follows the enabled state by itself: WM_SETCURSOR asks for it each time.
void Form1Window::setCommand1Enabled(bool enabled) {
    EnableWindow(control("Command1"), enabled ? TRUE : FALSE);
}

void Form1Window::setCommand3Enabled(bool enabled) {
    EnableWindow(control("Command3"), enabled ? TRUE : FALSE);
}

void Form1Window::refreshFileList() {
    // The entry that was selected stays selected when it is still there.
    const std::string chosen = chosenFileName();
    std::vector<std::string> names = combinationFiles(startFolder_);
    HWND list = control("File1");
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(names[i]).c_str()));
        if (!chosen.empty() && names[i] == chosen) SendMessageW(list, LB_SETCURSEL, i, 0);
    }
    fileNames_ = std::move(names);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

int Form1Window::show(std::string_view prompt, int style, std::string_view title) {
    // The style codes are Windows' own message box types: 64 is MB_ICONINFORMATION with MB_OK.
    return MessageBoxW(window_, promptLines(prompt).c_str(), wide(title).c_str(), static_cast<UINT>(style));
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
