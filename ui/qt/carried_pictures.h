// The pictures, icons and cursor the program carries among its resources. A picture that is
// missing gives an empty pixmap, and the control that shows it stays blank. On a screen that
// scales (a device pixel ratio above 1) each picture comes from its copy drawn at twice the size,
// shown at the plain one's size, so that it stays sharp.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace vexaro::ui {

// The picture of that name, or on a screen that scales its doubled copy: doubledName, or
// NAME@2x.EXT when none is given.
QPixmap carriedPicture(const char* name, const char* doubledName = nullptr);

// Of the images an icon file holds, the one with the most colours; its doubled copy likewise.
QPixmap richestIconImage(const char* name, const char* doubledName = nullptr);

// The window icon: the icon file's 32x32 image and the PNGs of 16 to 256 pixels.
QIcon programIcon();

// The hand from the carried cursor picture, hot spot at the tip of its index finger (column 12,
// row 1); the system's pointing hand where the picture is missing.
QCursor handPointer();

}  // namespace vexaro::ui
