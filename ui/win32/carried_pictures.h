// The pictures, pointer and fonts vexaro.exe carries among its resources. GIF and JPEG pictures are
// decoded with the Windows Imaging Component into 32-bit bitmaps with their transparency.
#pragma once

#include <windows.h>

#include <string_view>

namespace vexaro::ui::win32 {

// A decoded picture: a top-down 32-bit DIB with premultiplied alpha, for AlphaBlend.
struct Picture {
    HBITMAP bitmap = nullptr;
    int width = 0;  // in the bitmap's pixels
    int height = 0;
    int drawnAt = 1;  // 2 for a picture drawn at twice the size: its place is width / 2 at 96 dpi
};

// The size the picture takes at that dpi: its plain size at 96 dpi, scaled.
int shownWidth(const Picture& picture, int dpi);
int shownHeight(const Picture& picture, int dpi);

// From this many dots per inch up the pictures drawn at twice the size are shown, scaled down to
// the place rather than the plain ones scaled up.
inline constexpr int kTwiceSizeDpi = 144;

// The picture the window's table names by its file name ("tick.gif", "globe.ico"), for a screen of
// that dpi: from 144 dpi up the one drawn at twice the size, twiceSizeName (by default NAME@2x.EXT,
// NAME@2x.png for an icon) when it is carried. An empty Picture when the name is not carried or
// cannot be decoded, and the control stays blank. COM must be initialised.
Picture loadPicture(std::string_view fileName, int dpi = 96, std::string_view twiceSizeName = {});
void freePicture(Picture& picture);

// Draws the picture with its transparency at left, top, scaled to width × height.
void drawPicture(HDC dc, const Picture& picture, int left, int top, int width, int height);

// The icon the table names ("globe.ico", "vexaro.ico") at that size in pixels; the system picks
// the richest image the icon holds for the display. Null when not carried.
HICON loadIcon(std::string_view fileName, int size);

// An icon as a picture with its transparency: where the icon's mask is set the picture is clear,
// whatever colour the icon keeps under it (drawn as an icon, such a pixel would be inverted).
Picture iconPicture(HICON icon);

// The hand pointer, its hot spot at the tip of the finger (column 12, row 1, kept in hand.cur); from
// 144 dpi up the hand drawn at twice the size (hot spot column 24, row 2).
HCURSOR handPointer(int dpi = 96);

// Registers the carried fonts for this process. Returns how many loaded.
int loadCarriedFonts();

}  // namespace vexaro::ui::win32
