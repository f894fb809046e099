/*
 * Paints owner-drawn controls from the DRAWITEMSTRUCT Windows supplies, and one window's border
 * through that window's own DC. Most lengths are written for 96 dpi and passed through scaled,
 * while thin lines, edges and the pressed shift stay in plain pixels. Each function paints from
 * the back forward, because pictures and text are laid transparently over what is already there.
 * Nothing is kept between calls: pens and brushes made here are deleted here, and pictures stay
 * the caller's.
 */
#include "ui/win32/control_painting.h"

#include <algorithm>

namespace vexaro::ui::win32 {

namespace {

// MulDiv rounds to the nearest pixel: 3 at 120 dpi is 3.75 and becomes 4.
int scaled(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}

void fill(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A small folder: a tab on top, the body below; an open folder has its flap turned down.
void drawFolder(HDC dc, int left, int top, int dpi, bool open) {
    const int w = scaled(16, dpi);
    const int h = scaled(12, dpi);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x00));
    HBRUSH body = CreateSolidBrush(RGB(0xFF, 0xE0, 0x70));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, body);
    // The tab reaches below the body's top line, and the body drawn next covers its lower edge. At
    // 96 dpi the tab fills rows 0 to 3 and the body starts at row 2.
    Rectangle(dc, left, top, left + w / 2, top + scaled(3, dpi) + 1);
    Rectangle(dc, left, top + scaled(2, dpi), left + w, top + h);
    if (open) {
        // The flap leans to the right and passes the body's side: at 96 dpi its top runs from 3 to
        // 18, the body being 16 wide.
        const POINT flap[] = {{left + scaled(3, dpi), top + scaled(5, dpi)},
                              {left + w + scaled(2, dpi), top + scaled(5, dpi)},
                              {left + w - 1, top + h - 1},
                              {left, top + h - 1}};
        HBRUSH light = CreateSolidBrush(RGB(0xFF, 0xF4, 0xB0));
        SelectObject(dc, light);
        Polygon(dc, flap, 4);
        // The light brush must be out of the DC before it is deleted; the same holds for the pen
        // and the body brush below.
        SelectObject(dc, body);
        DeleteObject(light);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(body);
    DeleteObject(pen);
}

}  // namespace

void paintPictureButton(const DRAWITEMSTRUCT& item, const Picture& picture, const std::wstring& caption,
                        int dpi) {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

    const int margin = scaled(4, dpi);
    const int gap = scaled(4, dpi);
    RECT inside{box.left + margin, box.top + margin, box.right - margin, box.bottom - margin};
    const UINT flags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT measured = inside;
    // DT_CALCRECT draws nothing and only sets the rectangle to the wrapped text's size. The other
    // flags must equal those of the real drawing, or the lines could break elsewhere than
    // measured.
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, flags | DT_CALCRECT);
    const int pictureWidth = shownWidth(picture, dpi);
    // Without a picture the gap goes too, so the caption alone is centred.
    const int pictureHeight = picture.bitmap != nullptr ? shownHeight(picture, dpi) + gap : 0;
    const int block = pictureHeight + (measured.bottom - measured.top);
    // A pressed button shifts its contents down and to the right.
    const int shift = pressed ? 1 : 0;
    // With 60 pixels inside and a block of 52 the contents start 4 down. A block taller than the
    // space starts at the margin instead of above it.
    int top = inside.top + std::max(0L, ((inside.bottom - inside.top) - block) / 2) + shift;
    if (picture.bitmap != nullptr) {
        const int left = inside.left + ((inside.right - inside.left) - pictureWidth) / 2 + shift;
        drawPicture(dc, picture, left, top, pictureWidth, shownHeight(picture, dpi));
        top += pictureHeight;
    }
    RECT text{inside.left + shift, top, inside.right + shift, inside.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, flags);
    if (item.itemState & ODS_FOCUS) {
        RECT focus{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        // DrawFocusRect inverts pixels, so a second call on the same place would remove it; the
        // frame drawn afresh above prevents that.
        DrawFocusRect(dc, &focus);
    }
}

void paintPicture(const DRAWITEMSTRUCT& item, const Picture& picture, bool sunken, COLORREF backdrop,
                  int dpi) {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    fill(dc, box, backdrop);
    int inset = 0;
    if (sunken) {
        DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
        // EDGE_SUNKEN draws two one-pixel lines at any dpi, so the inset is not scaled.
        inset = 2;
    }
    if (picture.bitmap != nullptr)
        drawPicture(dc, picture, box.left + inset, box.top + inset, shownWidth(picture, dpi),
                    shownHeight(picture, dpi));
}

void paintFolderEntry(const DRAWITEMSTRUCT& item, const FolderEntry& entry, COLORREF background, int dpi) {
    HDC dc = item.hDC;
    const RECT& box = item.rcItem;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    fill(dc, box, background);
    // An entry of depth 2 at 96 dpi has its folder at 2 + 2 * 10 = 22 and its name at 42.
    const int left = box.left + scaled(2, dpi) + entry.depth * scaled(10, dpi);
    const int height = box.bottom - box.top;
    drawFolder(dc, left, box.top + (height - scaled(12, dpi)) / 2, dpi, entry.open);
    // The 20 leaves room for an open folder, whose flap reaches 18.
    RECT text{left + scaled(20, dpi), box.top, box.right, box.bottom};
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    SetBkMode(dc, TRANSPARENT);
    if (selected) {
        SIZE size{};
        GetTextExtentPoint32W(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &size);
        // Only the name is marked, not the whole row, and a long name's mark stops at the box's
        // edge.
        RECT mark{text.left - 1, box.top, std::min(box.right, text.left + size.cx + 2), box.bottom};
        fill(dc, mark, GetSysColor(disabled ? COLOR_BTNSHADOW : COLOR_HIGHLIGHT));
    }
    SetTextColor(
        dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : (disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT)));
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawTextW(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void paintFlatEdge(HWND control, COLORREF inside) {
    // The DC covers the whole window, border included, with its origin at the window's corner, so
    // the screen rectangle is moved to 0, 0 below.
    HDC dc = GetWindowDC(control);
    RECT box{};
    GetWindowRect(control, &box);
    OffsetRect(&box, -box.left, -box.top);
    // The line of the folder and file lists, whose WS_BORDER Windows draws in this colour.
    FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&box, -1, -1);
    // This second ring lies one pixel further in. Its brush is deleted here, unlike the frame's,
    // which belongs to the system.
    HBRUSH ring = CreateSolidBrush(inside);
    FrameRect(dc, &box, ring);
    DeleteObject(ring);
    ReleaseDC(control, dc);
}

}  // namespace vexaro::ui::win32
