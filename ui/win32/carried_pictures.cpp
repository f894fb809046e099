/*
 * Looks a picture up by file name in a compiled-in table, takes its bytes from the program's
 * resources and turns them into a premultiplied 32-bit DIB for drawPicture to blend. loadPicture
 * chooses between the plain and the twice-size entry; a plain icon goes through loadIcon and
 * iconPicture, the rest through resourceBytes and decode. A failure on the way gives an empty
 * Picture, which the drawing and freeing functions accept. The receiver of a Picture owns its
 * bitmap until freePicture, while handPointer keeps its cursors for the whole run.
 */
#include "ui/win32/carried_pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/win32/resource_ids.h"

namespace vexaro::ui::win32 {

namespace {

struct Carried {
    std::string_view fileName;
    int resource;  // an ICON for an icon file, RCDATA for any other picture
};

// Every picture of ui/resources, numbered by the build.
constexpr Carried kCarried[] = {
    {"vexaro.ico", VEXARO_ICON_PROGRAM},
#include "table_pictures.inc"
};

// The match is exact, upper and lower case included. The result points into the constant table, so
// it stays valid and nobody frees it.
const Carried* carried(std::string_view fileName) {
    for (const Carried& entry : kCarried)
        if (entry.fileName == fileName) return &entry;
    return nullptr;
}

// NAME@2x.EXT beside NAME.EXT; NAME@2x.png beside an icon file.
std::string twiceSizeNameOf(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view extension = fileName.substr(dot);
    return std::string(fileName.substr(0, dot)) + "@2x" +
           std::string(extension == ".ico" ? ".png" : extension);
}

// 0 stands for a name that is not carried; loadIcon tests for it.
int resourceOf(std::string_view fileName) {
    const Carried* entry = carried(fileName);
    return entry != nullptr ? entry->resource : 0;
}

// The bytes of a resource of the program file; they live as long as the program.
std::string_view resourceBytes(int resource, LPCWSTR type) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    if (loaded == nullptr) return {};
    // LockResource only gives the address of data already mapped with the program, so there is
    // nothing to unlock or free, and the bytes must not be written to.
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found)};
}

// Holds one COM reference and gives it back at the end of the scope, so each early return in
// decode releases just what it had obtained. out() does not release a pointer already held, so it
// is used once per object.
template <typename T>
struct Released {
    T* pointer = nullptr;
    ~Released() {
        if (pointer != nullptr) pointer->Release();
    }
    T** out() { return &pointer; }
    T* operator->() const { return pointer; }
};

// Builds a WIC chain in which each step reads from the one before: stream, decoder, frame,
// converter. Needs COM initialised on the calling thread. The stream reads the caller's bytes in
// place, so they must stay valid until the return.
Picture decode(std::string_view bytes) {
    Released<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
        return {};
    Released<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.out()))) return {};
    auto* data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    if (FAILED(stream->InitializeFromMemory(data, static_cast<DWORD>(bytes.size())))) return {};
    Released<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.pointer, nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.out())))
        return {};
    Released<IWICBitmapFrameDecode> frame;
    // Only the first frame is taken, so an animated GIF shows as a still picture.
    if (FAILED(decoder->GetFrame(0, frame.out()))) return {};
    Released<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out()))) return {};
    // Premultiplied BGRA is the layout that AC_SRC_ALPHA expects in drawPicture; plain alpha would
    // give wrong colours at half-clear edges.
    if (FAILED(converter->Initialize(frame.pointer, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0;
    UINT height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0) return {};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down, as WIC gives the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return {};
    // Rows of four-byte pixels need no padding, so WIC and the DIB agree on the row length: 17
    // pixels take 68 bytes.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        // No Picture owns the bitmap yet, so freePicture could not reach it.
        DeleteObject(bitmap);
        return {};
    }
    return {bitmap, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

Picture loadPicture(std::string_view fileName, int dpi, std::string_view twiceSizeName) {
    const Carried* entry = carried(fileName);
    if (entry == nullptr) return {};
    const std::string derived = twiceSizeNameOf(fileName);
    // The view may point into derived, which is why that string is a named local and not a
    // temporary.
    const Carried* twiceEntry = carried(twiceSizeName.empty() ? std::string_view(derived) : twiceSizeName);
    const bool twice = dpi >= kTwiceSizeDpi && twiceEntry != nullptr;
    // With a twice-size entry at hand even an icon's name goes on to decode, since that entry is a
    // PNG and not an ICON resource.
    if (!twice && fileName.ends_with(".ico")) {
        // An icon at its own 32 x 32 pixels, scaled with the others when it is drawn.
        HICON icon = loadIcon(fileName, 32);
        Picture picture = iconPicture(icon);
        // iconPicture copies the pixels, so the icon is no longer needed.
        if (icon != nullptr) DestroyIcon(icon);
        return picture;
    }
    const std::string_view bytes =
        resourceBytes(twice ? twiceEntry->resource : entry->resource, MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (bytes.empty()) return {};
    Picture picture = decode(bytes);
    if (twice && picture.bitmap != nullptr) picture.drawnAt = 2;
    return picture;
}

int shownWidth(const Picture& picture, int dpi) {
    // A picture 64 pixels wide with drawnAt 2 has a plain width of 32 and takes 32 * 144 / 96 = 48
    // pixels at 144 dpi.
    return MulDiv(picture.width / picture.drawnAt, dpi, 96);
}

int shownHeight(const Picture& picture, int dpi) {
    return MulDiv(picture.height / picture.drawnAt, dpi, 96);
}

void freePicture(Picture& picture) {
    if (picture.bitmap != nullptr) DeleteObject(picture.bitmap);
    // Clearing the handle makes a second call do nothing instead of deleting the bitmap twice.
    picture = {};
}

void drawPicture(HDC dc, const Picture& picture, int left, int top, int width, int height) {
    if (picture.bitmap == nullptr) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, picture.bitmap);
    // The constant alpha of 255 leaves the transparency to the pixels' own alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    SetStretchBltMode(dc, HALFTONE);
    // GDI's own entry of AlphaBlend, so that the program needs no msimg32.dll.
    GdiAlphaBlend(dc, left, top, width, height, source, 0, 0, picture.width, picture.height, blend);
    // The bitmap has to leave the DC first: GDI does not delete a bitmap that is still selected,
    // and freePicture would fail on it.
    SelectObject(source, previous);
    DeleteDC(source);
}

HICON loadIcon(std::string_view fileName, int size) {
    const int resource = resourceOf(fileName);
    if (resource == 0) return nullptr;
    // Loaded without LR_SHARED, so the icon is the caller's to release with DestroyIcon.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON,
                                         size, size, LR_DEFAULTCOLOR));
}

Picture iconPicture(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
    Picture picture;
    BITMAP shape{};
    // A black-and-white icon has no colour bitmap and ends as an empty Picture.
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof(shape), &shape) != 0) {
        const int width = shape.bmWidth;
        const int height = shape.bmHeight;
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        std::vector<std::uint32_t> colours(count);
        std::vector<std::uint32_t> mask(count);
        HDC screen = GetDC(nullptr);
        // Both bitmaps are read in the same 32-bit top-down form, so colours[i] and mask[i] belong
        // to the same pixel and the one-bit mask arrives as black or white.
        const bool read =
            GetDIBits(screen, info.hbmColor, 0, height, colours.data(), &format, DIB_RGB_COLORS) &&
            GetDIBits(screen, info.hbmMask, 0, height, mask.data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        void* bits = nullptr;
        HBITMAP bitmap =
            read ? CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (bitmap != nullptr) {
            // If the top byte is zero in every pixel, the icon has no alpha of its own; taking it
            // literally would make the whole picture clear, so the mask decides instead.
            const bool ownAlpha =
                std::any_of(colours.begin(), colours.end(), [](std::uint32_t c) { return c >> 24; });
            auto* out = static_cast<std::uint32_t*>(bits);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t alpha =
                    ownAlpha ? colours[i] >> 24 : ((mask[i] & 0xFFFFFF) != 0 ? 0 : 255);
                const auto channel = [&](int shift) {
                    // Premultiplies one channel and puts it back in its place: 200 at alpha 128
                    // becomes 200 * 128 / 255 = 100.
                    return ((colours[i] >> shift & 0xFF) * alpha / 255) << shift;
                };
                out[i] = alpha << 24 | channel(16) | channel(8) | channel(0);
            }
            picture = {bitmap, width, height};
        }
    }
    // GetIconInfo made these two bitmaps for the caller, so they are deleted whether or not a
    // picture came out.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return picture;
}

namespace {

// A cursor from the 64 x 64 hand: its colour with alpha, an empty mask, the hot spot doubled.
HCURSOR twiceSizeHand() {
    const std::string_view bytes = resourceBytes(VEXARO_PICTURE_HAND_2X, MAKEINTRESOURCEW(10));
    if (bytes.empty()) return nullptr;
    Picture picture = decode(bytes);
    if (picture.bitmap == nullptr) return nullptr;
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
    // FALSE makes it a cursor and not an icon, which is also what makes the hot spot count.
    ICONINFO info{FALSE, 24, 2, mask, picture.bitmap};
    HCURSOR cursor = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
    // CreateIconIndirect copies both bitmaps, so the mask and the picture can go while the cursor
    // lives on.
    if (mask != nullptr) DeleteObject(mask);
    freePicture(picture);
    return cursor;
}

}  // namespace

HCURSOR handPointer(int dpi) {
    static HCURSOR hand = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VEXARO_CURSOR_HAND));
    // Made on the first call at whatever dpi, so COM must be initialised by then. A null result is
    // kept too, and handPointer then uses the plain hand.
    static HCURSOR handTwice = twiceSizeHand();
    if (dpi >= kTwiceSizeDpi && handTwice != nullptr) return handTwice;
    return hand != nullptr ? hand : LoadCursorW(nullptr, IDC_HAND);
}

int loadCarriedFonts() {
    int loaded = 0;
    for (int resource : {VEXARO_FONT_SANS, VEXARO_FONT_CODE, VEXARO_FONT_CODE_MEDIUM_ITALIC,
                         VEXARO_FONT_ARIAL_STAND_IN, VEXARO_FONT_ARIAL_NARROW_STAND_IN}) {
        const std::string_view bytes = resourceBytes(resource, MAKEINTRESOURCEW(10));
        // A font that is not found is skipped, and the others still load.
        if (bytes.empty()) continue;
        DWORD fonts = 0;
        // The fonts stay registered until the process ends, so the handle is not kept. The count
        // returned is of resources, not of the faces reported in fonts.
        if (AddFontMemResourceEx(const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), nullptr,
                                 &fonts) != nullptr)
            ++loaded;
    }
    return loaded;
}

}  // namespace vexaro::ui::win32
