#include "ui/win32/window_fonts.h"

#include <string>

#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

struct StandIn {
    const wchar_t* family;
    const wchar_t* standIns[2];  // in the order tried
};

// Arial comes with every Windows, Arial Narrow only with Office. Liberation's are their metric
// twins where the system has them (Wine on Linux); PT Sans and PT Sans Narrow, under the Open Font
// License and carried in vexaro.exe, are narrower still, so every caption shows whole on any PC.
constexpr StandIn kStandIns[] = {
    {L"Arial", {L"Liberation Sans", L"PT Sans"}},
    {L"Arial Narrow", {L"Liberation Sans Narrow", L"PT Sans Narrow"}},
};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool isInstalled(const std::wstring& family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring installedFamily(const std::wstring& family) {
    if (isInstalled(family)) return family;
    for (const StandIn& entry : kStandIns) {
        if (family != entry.family) continue;
        for (const wchar_t* standIn : entry.standIns)
            if (isInstalled(standIn)) return standIn;
    }
    return family;
}

}  // namespace

HFONT createFont(const layout::Font& font, int dpi) {
    if (font.family.empty()) return nullptr;
    const std::wstring family = installedFamily(wide(font.family));
    // A negative height asks for the letters' own height, as a size in points does.
    return CreateFontW(-layout::fontPixels(font.points, dpi), 0, 0, 0, font.weight,
                       font.italic ? TRUE : FALSE, font.underline ? TRUE : FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       family.c_str());
}

}  // namespace vexaro::ui::win32
