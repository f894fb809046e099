// Numbers of the resources vexaro.exe carries (vexaro_win32.rc). Shared by the resource script and
// the code, so plain #defines.
#pragma once

#define VEXARO_ICON_PROGRAM 1  // also the icon of the program file (ui/resources/vexaro.rc)
#define VEXARO_CURSOR_HAND 10

// The hand drawn at twice the size and the fonts, as they are kept in ui/resources, decoded or
// registered at run time. The window's pictures are numbered from 200 up by the build
// (table_pictures.rc).
#define VEXARO_PICTURE_HAND_2X 27
#define VEXARO_FONT_SANS 30
#define VEXARO_FONT_CODE 31
#define VEXARO_FONT_CODE_MEDIUM_ITALIC 32
#define VEXARO_FONT_ARIAL_STAND_IN 33
#define VEXARO_FONT_ARIAL_NARROW_STAND_IN 34
