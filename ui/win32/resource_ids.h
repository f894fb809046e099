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
#define VEXARO_FONT_SANS 30
#define VEXARO_FONT_CODE 31
#define VEXARO_FONT_CODE_MEDIUM_ITALIC 32
#define VEXARO_FONT_ARIAL_STAND_IN 33
#define VEXARO_FONT_ARIAL_NARROW_STAND_IN 34
