// How the window paints the controls that the standard ones do not draw alike: the verification
// button with its tick above the caption, the pictures with their sunken border, the folder list's
// entries, and the one thin line around the drive list.
#pragma once

#include <windows.h>

#include <string>

#include "ui/win32/carried_pictures.h"
#include "ui/win32/start_folder_lists.h"

namespace vexaro::ui::win32 {

// An owner-drawn push button: the picture centred above the caption, the caption broken into
// lines between words; the whole block centred in the button.
void paintPictureButton(const DRAWITEMSTRUCT& item, const Picture& picture, const std::wstring& caption,
                        int dpi);

// An owner-drawn picture control: the backdrop colour, the sunken border two pixels wide when it
// has one, and the picture at its own size times dpi / 96 inside it.
void paintPicture(const DRAWITEMSTRUCT& item, const Picture& picture, bool sunken, COLORREF backdrop,
                  int dpi);

// One entry of the owner-drawn folder list: indented by its depth, an open or closed folder, the name.
void paintFolderEntry(const DRAWITEMSTRUCT& item, const FolderEntry& entry, COLORREF background, int dpi);

// Replaces the drive list's sunken edge by one thin line in the colour Windows gives the other
// lists' single border (WS_BORDER, the window frame colour), the background colour inside it.
void paintFlatEdge(HWND control, COLORREF inside);

}  // namespace vexaro::ui::win32
