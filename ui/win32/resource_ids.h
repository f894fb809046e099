// Numbers of the resources vexaro.exe carries (vexaro_win32.rc). Shared by the resource script and
// the code, so plain #defines.
#pragma once

#define VEXARO_ICON_PROGRAM 1  // also the icon of the program file (ui/resources/vexaro.rc)
#define VEXARO_ICON_GLOBE 2
#define VEXARO_CURSOR_HAND 10

// Pictures and fonts as they are kept in ui/resources, decoded or registered at run time.
#define VEXARO_PICTURE_TICK 20
#define VEXARO_PICTURE_KORVAL 21
#define VEXARO_PICTURE_BANNER 22
// The same pictures drawn at twice the size, for screens of 144 dpi and more.
#define VEXARO_PICTURE_TICK_2X 23
#define VEXARO_PICTURE_KORVAL_2X 24
#define VEXARO_PICTURE_BANNER_2X 25
#define VEXARO_PICTURE_GLOBE_2X 26
#define VEXARO_PICTURE_HAND_2X 27
#define VEXARO_FONT_SANS 30
#define VEXARO_FONT_CODE 31
#define VEXARO_FONT_CODE_MEDIUM_ITALIC 32
#define VEXARO_FONT_ARIAL_STAND_IN 33
#define VEXARO_FONT_ARIAL_NARROW_STAND_IN 34
