// What the program sets up once before it creates its window: its name and version, its carried
// resources (pictures, cursor, fonts) and the fonts among them.
#pragma once

#include "generated/version.h"

class QApplication;

namespace vexaro::ui {

inline constexpr const char* kApplicationName = "VEXARO";
inline constexpr const char* kApplicationVersion = VEXARO_VERSION;

void prepareApplication(QApplication& application);

}  // namespace vexaro::ui
