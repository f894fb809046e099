// The Win32 window as the user first sees it: every control's place, text, font, colour,
// enabled state, pointer, tooltip, stacking and keyboard order, all as the window's table gives
// them, and the reactions reaching the engine. Needs a display: the end-to-end run starts it
// under Wine on its Xvfb screen, at 96 dpi.
#include "ui/win32/form1_window.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <oleacc.h>
#include <shlobj.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/texts.h"
#include "ui/layout/control_ids.h"
#include "ui/layout/form1_layout.h"
#include "ui/win32/carried_pictures.h"
#include "ui/win32/wide_text.h"

namespace {

namespace fs = std::filesystem;
namespace layout = vexaro::ui::layout;
using vexaro::ui::win32::Form1Window;
using vexaro::ui::win32::wide;

struct Shown {
    std::string prompt;
    int style;
    std::string title;
};

class RecordingBoxes : public vexaro::runtime::MessageBoxLayer {
  public:
    int show(std::string_view prompt, int style, std::string_view title) override {
        shown.push_back({std::string(prompt), style, std::string(title)});
        return vexaro::runtime::kButtonOk;
    }
    std::vector<Shown> shown;
};

struct ShellCall {
    void* window;
    std::string operation;
    std::string file;
    bool nullParameters;
    bool nullDirectory;
    int showCommand;
};

std::vector<ShellCall>& shellCalls() {
    static std::vector<ShellCall> calls;
    return calls;
}

// Stands in for ShellExecuteA: records the call, opens nothing.
void* nothingOpens(void* window, const char* operation, const char* file, const char* parameters,
                   const char* directory, int showCommand) {
    shellCalls().push_back(
        {window, operation, file, parameters == nullptr, directory == nullptr, showCommand});
    return nullptr;
}

// A start folder with one combination file, one other file and one subfolder, and the window
// made in it. Under Wine without a window manager every window's end waits two seconds for one,
// so the tests that only look share one window, and put back what they change.
class OpenWindow {
  public:
    OpenWindow() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        vexaro::ui::win32::loadCarriedFonts();
        folder = fs::temp_directory_path() / "vexaro-form1-window-test";
        fs::remove_all(folder);
        fs::create_directories(folder / "SUB");
        std::ofstream(folder / "APUESTA.LOT", std::ios::binary) << "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
        std::ofstream(folder / "NOTAS.DOC", std::ios::binary) << "nota\r\n";
        previous_ = fs::current_path();
        fs::current_path(folder);
        window = std::make_unique<Form1Window>(shell_, "https://korval.example/korval", &boxes);
        created = window->create(GetModuleHandleW(nullptr), SW_SHOWNOACTIVATE);
    }
    ~OpenWindow() {
        DestroyWindow(window->handle());
        window.reset();
        // The window's end posts the quit message; it is not for the next window.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        fs::current_path(previous_);
        fs::remove_all(folder);
    }

    fs::path folder;
    RecordingBoxes boxes;
    std::unique_ptr<Form1Window> window;
    bool created = false;

  private:
    fs::path previous_;
    vexaro::runtime::ShellLayer shell_{[] { return &nothingOpens; }};
};

class Form1WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { open_ = new OpenWindow; }
    static void TearDownTestSuite() {
        delete open_;
        open_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(open_->created);
        window_ = open_->window.get();
        folder_ = open_->folder;
    }

    HWND control(std::string_view name) const {
        HWND found = window_->control(layout::control(name).id);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    HWND containerOf(const layout::Control& row) const {
        return row.container == "Form1" ? window_->handle() : control(row.container);
    }

    std::wstring text(HWND handle) const {
        wchar_t buffer[512] = {};
        GetWindowTextW(handle, buffer, 512);
        return buffer;
    }

    static OpenWindow* open_;
    Form1Window* window_ = nullptr;
    fs::path folder_;
};

OpenWindow* Form1WindowTest::open_ = nullptr;

TEST_F(Form1WindowTest, FixedSingleBorderCaptionAndClientSize) {
    RECT client{};
    GetClientRect(window_->handle(), &client);
    EXPECT_EQ(client.right, 646);
    EXPECT_EQ(client.bottom, 438);
    EXPECT_EQ(text(window_->handle()), L"VEXARO");
    const LONG style = GetWindowLongW(window_->handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(GetMenu(window_->handle()), nullptr);
}

TEST_F(Form1WindowTest, EveryControlStandsAtItsPlaceInItsContainer) {
    for (const layout::Control& row : layout::controls()) {
        SCOPED_TRACE(std::string(row.name));
        HWND handle = control(row.name);
        EXPECT_EQ(GetParent(handle), containerOf(row));
        RECT place{};
        GetWindowRect(handle, &place);
        MapWindowPoints(nullptr, GetParent(handle), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, layout::pixels(row.place.left));
        EXPECT_EQ(place.top, layout::pixels(row.place.top));
        EXPECT_EQ(place.right - place.left, layout::pixels(row.place.width));
        EXPECT_EQ(place.bottom - place.top, layout::pixels(row.place.height));
        EXPECT_TRUE(IsWindowVisible(handle));
    }
}

TEST_F(Form1WindowTest, ControlsStackInTheTablesOrderInEachContainer) {
    std::map<HWND, std::vector<std::string>> expected;
    for (const layout::Control& row : layout::controls()) expected[containerOf(row)].emplace_back(row.name);
    for (const auto& [container, names] : expected) {
        std::vector<std::string> stacked;
        // From the top of the stack down.
        for (HWND child = GetWindow(container, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            for (const layout::Control& row : layout::controls())
                if (window_->control(row.id) == child) stacked.emplace_back(row.name);
        EXPECT_EQ(stacked, names);
    }
}

TEST_F(Form1WindowTest, CaptionsAreTheTablesTexts) {
    for (const layout::Control& row : layout::controls()) {
        if (row.kind != layout::Kind::Frame && row.kind != layout::Kind::Button &&
            row.kind != layout::Kind::PictureButton && row.kind != layout::Kind::Label)
            continue;
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(text(control(row.name)), wide(row.caption));
    }
}

TEST_F(Form1WindowTest, FontsAreTheTablesInPixelsAt96Dpi) {
    const std::map<std::string, std::wstring> standIns = {{"Arial", L"Liberation Sans"},
                                                          {"Arial Narrow", L"Liberation Sans Narrow"}};
    for (const layout::Control& row : layout::controls()) {
        if (row.font.family.empty()) continue;
        SCOPED_TRACE(std::string(row.name));
        auto font = reinterpret_cast<HFONT>(SendMessageW(control(row.name), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW asked{};
        GetObjectW(font, sizeof(asked), &asked);
        const std::wstring family = asked.lfFaceName;
        const auto standIn = standIns.find(std::string(row.font.family));
        EXPECT_TRUE(family == wide(row.font.family) ||
                    (standIn != standIns.end() && family == standIn->second))
            << vexaro::ui::win32::utf8(family);
        EXPECT_EQ(asked.lfHeight, -layout::fontPixels(row.font.points));
        EXPECT_EQ(asked.lfWeight, row.font.weight);
        EXPECT_EQ(asked.lfItalic != 0, row.font.italic);
        EXPECT_EQ(asked.lfUnderline != 0, row.font.underline);

        // The carried families are really there: the face drawn is the one asked for.
        HDC dc = GetDC(control(row.name));
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t drawn[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, drawn);
        SelectObject(dc, previous);
        ReleaseDC(control(row.name), dc);
        EXPECT_EQ(std::wstring(drawn), family);
    }
}

TEST_F(Form1WindowTest, EnabledStateAndTabStopsAtStart) {
    for (const layout::Control& row : layout::controls()) {
        SCOPED_TRACE(std::string(row.name));
        HWND handle = control(row.name);
        EXPECT_EQ(IsWindowEnabled(handle) != 0, row.enabledAtStart);
        const bool tabStop = (GetWindowLongW(handle, GWL_STYLE) & WS_TABSTOP) != 0;
        // The lists, the buttons, and the link and the logo, as in the Qt window.
        static const std::set<std::string_view> kReached = {
            "Drive1", "Dir1", "File1", "Command2", "Command4", "Command1", "Command3", "Label1", "Image2"};
        EXPECT_EQ(tabStop, kReached.contains(row.name));
    }
    EXPECT_EQ(GetFocus(), control("File1"));
}

TEST_F(Form1WindowTest, TabPassesOverTheDisabledButtonsAndReachesThemOnceEnabled) {
    const auto sequence = [this](int steps) {
        std::vector<std::string> names;
        HWND at = control("File1");
        for (int i = 0; i <= steps; ++i) {
            for (const layout::Control& row : layout::controls())
                if (window_->control(row.id) == at) names.emplace_back(row.name);
            at = GetNextDlgTabItem(window_->handle(), at, FALSE);
        }
        return names;
    };
    EXPECT_EQ(sequence(5),
              (std::vector<std::string>{"File1", "Command2", "Command4", "Label1", "Image2", "File1"}));
    window_->setCommand1Enabled(true);
    window_->setCommand3Enabled(true);
    EXPECT_EQ(sequence(7), (std::vector<std::string>{"File1", "Command2", "Command4", "Command1", "Command3",
                                                     "Label1", "Image2", "File1"}));
    window_->setCommand1Enabled(false);
    window_->setCommand3Enabled(false);
}

TEST_F(Form1WindowTest, PointersTheHandAndTheHelpPointerWhileEnabled) {
    HCURSOR hand = vexaro::ui::win32::handPointer();
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 1u);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);

    HCURSOR help = LoadCursorW(nullptr, IDC_HELP);
    const auto pointerOver = [this](std::string_view name) -> HCURSOR {
        SetCursor(nullptr);
        const LRESULT set =
            SendMessageW(window_->handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control(name)),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return set ? GetCursor() : nullptr;  // nullptr: the window system's default
    };
    for (const char* name : {"Command2", "Label1", "Image2"}) EXPECT_EQ(pointerOver(name), hand) << name;
    EXPECT_EQ(pointerOver("Command4"), help);
    for (const char* name : {"Command1", "Command3", "File1", "Label4", "Image1"})
        EXPECT_EQ(pointerOver(name), nullptr) << name;
    window_->setCommand1Enabled(true);
    EXPECT_EQ(pointerOver("Command1"), help);
    EXPECT_EQ(pointerOver("Command3"), nullptr);
    window_->setCommand1Enabled(false);
}

TEST_F(Form1WindowTest, ColoursOfTextsAndBackgrounds) {
    struct Case {
        const char* name;
        UINT message;
        COLORREF text;
        COLORREF background;  // of the brush returned
        bool transparent;
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    const Case cases[] = {
        {"File1", WM_CTLCOLORLISTBOX, windowText, RGB(0xFF, 0xFF, 0xC0), false},
        {"Dir1", WM_CTLCOLORLISTBOX, windowText, RGB(0xE0, 0xE0, 0xE0), false},
        {"Drive1", WM_CTLCOLORSTATIC, windowText, RGB(0xE0, 0xE0, 0xE0), false},
        {"Label4", WM_CTLCOLORSTATIC, RGB(0x80, 0x40, 0x40), window, false},
        {"Label3", WM_CTLCOLORSTATIC, RGB(0x00, 0x00, 0xFF), window, false},
        {"Label2", WM_CTLCOLORSTATIC, RGB(0x80, 0x80, 0x80), window, false},
        {"Label6", WM_CTLCOLORSTATIC, RGB(0xFF, 0x80, 0xFF), 0, true},
        {"Label5", WM_CTLCOLORSTATIC, RGB(0xC0, 0xC0, 0xFF), 0, true},
        {"Label1", WM_CTLCOLORSTATIC, RGB(0x80, 0x80, 0xFF), 0, true},
    };
    HDC screen = GetDC(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDC dc = CreateCompatibleDC(screen);
        auto brush =
            reinterpret_cast<HBRUSH>(SendMessageW(window_->handle(), c.message, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(control(c.name))));
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(GetTextColor(dc), c.text);
        LOGBRUSH painted{};
        GetObjectW(brush, sizeof(painted), &painted);
        if (c.transparent) {
            // The letters only, over a picture of what lies behind the label.
            EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
            EXPECT_EQ(painted.lbStyle, static_cast<UINT>(BS_PATTERN));
        } else {
            EXPECT_EQ(painted.lbStyle, static_cast<UINT>(BS_SOLID));
            EXPECT_EQ(painted.lbColor, c.background);
        }
        DeleteDC(dc);
    }
    ReleaseDC(nullptr, screen);
}

// What a control shows on the screen, at that point of it.
COLORREF shownAt(HWND control, int x, int y) {
    HDC dc = GetDC(control);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return colour;
}

TEST_F(Form1WindowTest, PicturesShowWithTheirBordersAndTransparency) {
    UpdateWindow(window_->handle());
    const COLORREF navy = RGB(0x01, 0x00, 0x62);
    // The globe's clear corners show the window's background; its middle is the Earth.
    EXPECT_EQ(shownAt(control("Image3"), 0, 0), navy);
    EXPECT_EQ(shownAt(control("Image3"), 31, 31), navy);
    EXPECT_NE(shownAt(control("Image3"), 16, 16), navy);
    // The sunken border: the shadow colour at the outer top-left, the light one at the outer bottom-right.
    for (const char* name : {"Image1", "Image2"}) {
        SCOPED_TRACE(name);
        RECT box{};
        GetClientRect(control(name), &box);
        EXPECT_EQ(shownAt(control(name), 0, 0), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(shownAt(control(name), box.right - 1, box.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    // The tick's white is clear: the button's face shows at its corner.
    const int tickLeft = (layout::pixels(layout::control("Command2").place.width) - 51) / 2;
    RECT button{};
    GetClientRect(control("Command2"), &button);
    bool faceInTick = false;
    for (int y = 4; y < button.bottom / 2 && !faceInTick; ++y)
        faceInTick = shownAt(control("Command2"), tickLeft + 1, y) == GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(faceInTick);
}

// Every image a picture file holds, decoded from ui/resources as 32-bit BGRA rows: an icon holds
// several, the window may show any one of them.
struct FileImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

std::vector<FileImage> imagesOf(const std::wstring& path) {
    std::vector<FileImage> images;
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        return images;
    IWICBitmapDecoder* decoder = nullptr;
    if (SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder))) {
        UINT frames = 0;
        decoder->GetFrameCount(&frames);
        for (UINT index = 0; index < frames; ++index) {
            IWICBitmapFrameDecode* frame = nullptr;
            IWICFormatConverter* converter = nullptr;
            FileImage image;
            UINT width = 0;
            UINT height = 0;
            if (SUCCEEDED(decoder->GetFrame(index, &frame)) &&
                SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
                SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                                nullptr, 0.0, WICBitmapPaletteTypeCustom)) &&
                SUCCEEDED(converter->GetSize(&width, &height))) {
                image.width = static_cast<int>(width);
                image.height = static_cast<int>(height);
                image.pixels.resize(static_cast<std::size_t>(width) * height);
                if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                                    reinterpret_cast<BYTE*>(image.pixels.data()))))
                    images.push_back(std::move(image));
            }
            if (converter != nullptr) converter->Release();
            if (frame != nullptr) frame->Release();
        }
        decoder->Release();
    }
    factory->Release();
    return images;
}

// The control as the screen shows it, as 32-bit BGRA rows.
FileImage drawnPixels(HWND control) {
    RECT box{};
    GetClientRect(control, &box);
    FileImage drawn{box.right, box.bottom, {}};
    drawn.pixels.resize(static_cast<std::size_t>(box.right) * static_cast<std::size_t>(box.bottom));
    HDC screen = GetDC(control);
    HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = box.right;
    format.bmiHeader.biHeight = -box.bottom;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, box.right, box.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    std::memcpy(drawn.pixels.data(), bits, drawn.pixels.size() * 4);
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(control, screen);
    return drawn;
}

// A drawn pixel that a control stacked above hides: it says nothing of the picture.
constexpr std::uint32_t kHidden = 0xFF000000;

// Whether the picture's solid pixels all stand somewhere in the drawn control; clear and soft
// ones blend with whatever lies behind the picture.
// Where the pixel (x, y) of an image `width` pixels wide is kept, counted in the wide type.
std::size_t pixelAt(long x, long y, long width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

bool shows(const FileImage& drawn, const FileImage& picture) {
    for (int top = 0; top + picture.height <= drawn.height; ++top) {
        for (int left = 0; left + picture.width <= drawn.width; ++left) {
            bool same = true;
            for (int y = 0; y < picture.height && same; ++y) {
                for (int x = 0; x < picture.width && same; ++x) {
                    const std::uint32_t wanted = picture.pixels[pixelAt(x, y, picture.width)];
                    if (wanted >> 24 != 0xFF) continue;
                    const std::uint32_t at = drawn.pixels[pixelAt(left + x, top + y, drawn.width)];
                    same = at == kHidden || (at & 0xFFFFFF) == (wanted & 0xFFFFFF);
                }
            }
            if (same) return true;
        }
    }
    return false;
}

// Every row of the table that names a picture shows that picture, read from its file: a picture
// drawn from another row's file, or from none, fails.
TEST_F(Form1WindowTest, EachPictureRowShowsItsOwnPicture) {
    SetWindowPos(window_->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(window_->handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (const layout::Control& row : layout::controls()) {
        if (row.picture.empty()) continue;
        SCOPED_TRACE(std::string(row.name));
        const std::vector<FileImage> images = imagesOf(VEXARO_RESOURCES_PATH L"/" + wide(row.picture));
        ASSERT_FALSE(images.empty());
        HWND shown = control(row.name);
        FileImage drawn = drawnPixels(shown);
        // The labels over the banner show their letters on it.
        for (const layout::Control& above : layout::controls()) {
            if (&above == &row) break;
            HWND over = control(above.name);
            if (GetParent(over) != GetParent(shown)) continue;
            RECT box{};
            GetWindowRect(over, &box);
            MapWindowPoints(nullptr, shown, reinterpret_cast<POINT*>(&box), 2);
            for (int y = std::max(0L, box.top); y < std::min<LONG>(box.bottom, drawn.height); ++y)
                for (int x = std::max(0L, box.left); x < std::min<LONG>(box.right, drawn.width); ++x)
                    drawn.pixels[pixelAt(x, y, drawn.width)] = kHidden;
        }
        EXPECT_TRUE(std::any_of(images.begin(), images.end(),
                                [&](const FileImage& image) { return shows(drawn, image); }))
            << row.name << " does not show " << row.picture;
    }
}

TEST_F(Form1WindowTest, ToolTipsOfTheTable) {
    HWND tips = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    for (; tips != nullptr; tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr))
        if (GetWindow(tips, GW_OWNER) == window_->handle()) break;
    ASSERT_NE(tips, nullptr);
    int withTip = 0;
    for (const layout::Control& row : layout::controls()) {
        if (row.toolTip.empty()) continue;
        ++withTip;
        SCOPED_TRACE(std::string(row.name));
        wchar_t shown[256] = {};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = GetParent(control(row.name));
        tool.uId = reinterpret_cast<UINT_PTR>(control(row.name));
        tool.lpszText = shown;
        SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(shown), wide(row.toolTip));
    }
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), withTip);
}

TEST_F(Form1WindowTest, TheListsShowTheStartFolder) {
    HWND files = control("File1");
    ASSERT_EQ(SendMessageW(files, LB_GETCOUNT, 0, 0), 1);
    wchar_t name[64] = {};
    SendMessageW(files, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
    EXPECT_EQ(std::wstring(name), L"APUESTA.LOT");
    EXPECT_EQ(SendMessageW(files, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(window_->chosenFileName(), "");

    // The drive of the start folder is the one shown.
    HWND drives = control("Drive1");
    const LRESULT drive = SendMessageW(drives, CB_GETCURSEL, 0, 0);
    ASSERT_NE(drive, CB_ERR);
    wchar_t shown[64] = {};
    SendMessageW(drives, CB_GETLBTEXT, static_cast<WPARAM>(drive), reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::towlower(shown[0]), std::towlower(folder_.root_name().wstring()[0]));
    // The path down to the start folder, then its subfolder; the start folder is the current one.
    HWND folders = control("Dir1");
    const LRESULT entries = SendMessageW(folders, LB_GETCOUNT, 0, 0);
    EXPECT_EQ(SendMessageW(folders, LB_GETCURSEL, 0, 0), entries - 2);
}

std::wstring windowText(HWND handle) {
    wchar_t buffer[512] = {};
    GetWindowTextW(handle, buffer, 512);
    return buffer;
}

// The verification, the help, a conversion and the link, on a window of its own.
TEST(Form1WindowReactions, ClicksReachTheEngineAndItsAnswersShow) {
    OpenWindow open;
    ASSERT_TRUE(open.created);
    SendMessageW(open.window->control(IDC_FILE1), LB_SETCURSEL, 0, 0);
    EXPECT_EQ(open.window->chosenFileName(), "APUESTA.LOT");
    SendMessageW(open.window->control(IDC_COMMAND2), BM_CLICK, 0, 0);
    EXPECT_EQ(windowText(open.window->control(IDC_LABEL2)),
              L" El archivo APUESTA.LOT contiene combinaciones en el formato KORVAL");
    EXPECT_EQ(windowText(open.window->control(IDC_LABEL3)),
              L" Combinaciones de 6/49 validadas en APUESTA.LOT :  1");
    EXPECT_TRUE(IsWindowEnabled(open.window->control(IDC_COMMAND1)));
    EXPECT_FALSE(IsWindowEnabled(open.window->control(IDC_COMMAND3)));

    // Return presses the focused button: the help.
    SetFocus(open.window->control(IDC_COMMAND4));
    SendMessageW(open.window->handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(open.boxes.shown.size(), 1u);
    EXPECT_EQ(open.boxes.shown[0].title, vexaro::engine::texts::kHelpTitle);
    EXPECT_EQ(open.boxes.shown[0].style, 64);

    SendMessageW(open.window->control(IDC_COMMAND1), BM_CLICK, 0, 0);
    std::ifstream written(open.folder / "APUESTA.LOT.ASC", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "051223314049\r\n");
    // The new file shows in the list at once.
    EXPECT_EQ(SendMessageW(open.window->control(IDC_FILE1), LB_GETCOUNT, 0, 0), 2);

    // A click on the link text or the logo asks the shell to open the page, with the window's handle.
    shellCalls().clear();
    for (const char* name : {"Label1", "Image2"}) {
        HWND link = open.window->control(layout::control(name).id);
        SendMessageW(open.window->handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(link), STN_CLICKED),
                     reinterpret_cast<LPARAM>(link));
    }
    ASSERT_EQ(shellCalls().size(), 2u);
    for (const ShellCall& call : shellCalls()) {
        EXPECT_EQ(call.window, static_cast<void*>(open.window->handle()));
        EXPECT_EQ(call.operation, "Open");
        EXPECT_EQ(call.file, "https://korval.example/korval");
        EXPECT_TRUE(call.nullParameters);
        EXPECT_TRUE(call.nullDirectory);
        EXPECT_EQ(call.showCommand, 0);
    }
    EXPECT_EQ(open.boxes.shown.size(), 1u);  // the help's only: the link shows nothing

    // The keyboard presses the link and the logo too: Return (the dialog keyboard's IDOK) and the
    // space bar, once however long it is held.
    shellCalls().clear();
    SetFocus(open.window->control(IDC_LABEL1));
    SendMessageW(open.window->handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    HWND logo = open.window->control(IDC_IMAGE2);
    SetFocus(logo);
    SendMessageW(logo, WM_KEYDOWN, VK_SPACE, 1);
    SendMessageW(logo, WM_KEYDOWN, VK_SPACE, 1 | (1L << 30));  // held: a repeat
    EXPECT_EQ(shellCalls().size(), 2u);
    EXPECT_EQ(open.boxes.shown.size(), 1u);
}

// What Explorer hands a window a file is dropped on: a DROPFILES block of wide, NUL-separated paths,
// which the window frees (DragFinish).
HDROP dropOf(const std::wstring& path) {
    const std::size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.c_str(),
                path.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

std::wstring entryText(HWND list, LRESULT index) {
    wchar_t name[128] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name));
    return name;
}

// A file dropped from Explorer is chosen as a click on its entry chooses it, even one made since
// the list was read; one of another folder, or no combination file, is refused with a box and
// chooses nothing. F5 reads the lists again whichever control has the focus.
TEST(Form1WindowReactions, ADroppedFileIsChosenAndF5ReadsTheListsAgain) {
    OpenWindow open;
    ASSERT_TRUE(open.created);
    HWND files = open.window->control(IDC_FILE1);
    const std::wstring accented = L"A\x00F1o nuevo.LOT";  // made after the window: not listed yet
    std::ofstream(open.folder / accented, std::ios::binary) << "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
    std::ofstream(open.folder / "SUB" / "OTRO.LOT", std::ios::binary) << "05\r\n";

    const struct {
        fs::path dropped;
        std::string chosen;  // empty: refused with a box
    } cases[] = {
        {open.folder / accented, "A\xC3\xB1o nuevo.LOT"},
        {open.folder / "APUESTA.LOT", "APUESTA.LOT"},
        {open.folder / "SUB" / "OTRO.LOT", ""},
        {open.folder / "NOTAS.DOC", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped.string());
        SendMessageW(files, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        open.boxes.shown.clear();
        SendMessageW(open.window->handle(), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(dropOf(c.dropped.wstring())), 0);
        EXPECT_EQ(open.window->chosenFileName(), c.chosen);
        if (c.chosen.empty()) {
            ASSERT_EQ(open.boxes.shown.size(), 1u);
            EXPECT_EQ(open.boxes.shown[0].style, 64);
            EXPECT_EQ(open.boxes.shown[0].title, "VEXARO");
        } else {
            EXPECT_TRUE(open.boxes.shown.empty());
        }
    }
    ASSERT_EQ(SendMessageW(files, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(entryText(files, 0), L"APUESTA.LOT");
    EXPECT_EQ(entryText(files, 1), accented);

    // F5 on the focused list: the new file and the new subfolder show, the chosen entry stays.
    std::ofstream(open.folder / "NUEVO.ASC", std::ios::binary) << "010203040506\r\n";
    fs::create_directories(open.folder / "NUEVA");
    HWND folders = open.window->control(IDC_DIR1);
    const LRESULT foldersBefore = SendMessageW(folders, LB_GETCOUNT, 0, 0);
    SendMessageW(files, LB_SETCURSEL, 0, 0);
    SetFocus(files);
    const MSG f5{files, WM_KEYDOWN, VK_F5, 1, 0, {}};
    EXPECT_TRUE(open.window->takeWindowKey(f5));
    const MSG other{files, WM_KEYDOWN, VK_F6, 1, 0, {}};
    EXPECT_FALSE(open.window->takeWindowKey(other));
    EXPECT_EQ(SendMessageW(files, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(entryText(files, 2), L"NUEVO.ASC");
    EXPECT_EQ(open.window->chosenFileName(), "APUESTA.LOT");
    EXPECT_EQ(SendMessageW(folders, LB_GETCOUNT, 0, 0), foldersBefore + 1);
}

// A start folder deeper than the classic 260 characters: the lists show it, and a file there
// verifies and converts. The folders are made and entered with the "\\?\" form, which has no
// such limit.
TEST(Form1WindowReactions, AStartFolderDeeperThan260CharactersListsAndConverts) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    vexaro::ui::win32::loadCarriedFonts();
    const fs::path top = fs::temp_directory_path() / "vexaro-deep-folder-test";
    std::wstring deep = L"\\\\?\\" + fs::absolute(top).wstring();
    CreateDirectoryW(deep.c_str(), nullptr);
    const std::wstring level = L"carpeta con nombre largo de a\x00F1o nuevo 0123456789";
    for (int i = 0; i < 6; ++i) {
        deep += L"\\" + level;
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    }
    ASSERT_GT(deep.size(), 4u + 300u);
    const std::wstring file = deep + L"\\SORTEO.LOT";
    const HANDLE made =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    const char bytes[] = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
    DWORD wrote = 0;
    WriteFile(made, bytes, sizeof bytes - 1, &wrote, nullptr);
    CloseHandle(made);

    wchar_t previous[4096] = {};
    GetCurrentDirectoryW(4096, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(deep.c_str())) << GetLastError();
    RecordingBoxes boxes;
    vexaro::runtime::ShellLayer shell{[] { return &nothingOpens; }};
    std::string converted;
    LRESULT listed = 0;
    LRESULT folderEntries = 0;
    LRESULT currentFolder = LB_ERR;
    {
        Form1Window window(shell, "https://korval.example/korval", &boxes);
        ASSERT_TRUE(window.create(GetModuleHandleW(nullptr), SW_SHOWNOACTIVATE));
        HWND files = window.control(IDC_FILE1);
        listed = SendMessageW(files, LB_GETCOUNT, 0, 0);
        HWND folders = window.control(IDC_DIR1);
        folderEntries = SendMessageW(folders, LB_GETCOUNT, 0, 0);
        currentFolder = SendMessageW(folders, LB_GETCURSEL, 0, 0);
        SendMessageW(files, LB_SETCURSEL, 0, 0);
        SendMessageW(window.control(IDC_COMMAND2), BM_CLICK, 0, 0);
        SendMessageW(window.control(IDC_COMMAND1), BM_CLICK, 0, 0);
        const HANDLE written =
            CreateFileW((deep + L"\\SORTEO.LOT.ASC").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (written != INVALID_HANDLE_VALUE) {
            char read[64] = {};
            DWORD got = 0;
            ReadFile(written, read, sizeof read, &got, nullptr);
            converted.assign(read, got);
            CloseHandle(written);
        }
        DestroyWindow(window.handle());
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    SetCurrentDirectoryW(previous);
    // Removed as it was made, with the long form (std::filesystem stops at 260 characters).
    DeleteFileW(file.c_str());
    DeleteFileW((deep + L"\\SORTEO.LOT.ASC").c_str());
    for (std::size_t cut = deep.size(); cut > 4 + fs::absolute(top).wstring().size();
         cut = deep.rfind(L'\\', cut - 1))
        RemoveDirectoryW(deep.substr(0, cut).c_str());
    RemoveDirectoryW((L"\\\\?\\" + fs::absolute(top).wstring()).c_str());
    EXPECT_EQ(listed, 1);
    // The root, the temporary folder's path, the test's folder and the six levels; the last is current.
    EXPECT_GE(folderEntries, 8);
    EXPECT_EQ(currentFolder, folderEntries - 1);
    EXPECT_EQ(converted, "051223314049\r\n");
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.shown.front().prompt);
}

// What a screen reader reads through Microsoft Active Accessibility: the pictures, the link and
// the logo by the table's names. Wine's oleacc answers every control as a plain client object and
// keeps no annotations, so the roles (picture, link) and the lists' names, which Windows reads
// from the annotations, are not seen here.
TEST_F(Form1WindowTest, ScreenReadersReadThePicturesAndTheLinkByTheTablesNames) {
    const std::pair<std::string_view, std::wstring> kExpected[] = {
        {"Image1", L"VEXARO, conversor de combinaciones 6/49"},
        {"Image3", L"Globo terr\u00e1queo"},
        {"Label1", L"Descubre el proyecto del programa KORVAL"},
        {"Image2", L"Logotipo de KORVAL"},
        {"Command4", L"Ayuda"},
    };
    for (const auto& [name, expected] : kExpected) {
        SCOPED_TRACE(std::string(name));
        IAccessible* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(control(name), static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
                  S_OK);
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR read = nullptr;
        EXPECT_EQ(object->get_accName(self, &read), S_OK);
        EXPECT_EQ(std::wstring(read != nullptr ? read : L""), expected);
        SysFreeString(read);
        object->Release();
    }
}

}  // namespace
