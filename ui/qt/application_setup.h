// What the program sets up once before it creates its window: its name and version, its carried
// resources (pictures, cursor, fonts) and the fonts among them.
#pragma once

class QApplication;

namespace vexaro::ui {

inline constexpr const char* kApplicationName = "VEXARO";
inline constexpr const char* kApplicationVersion = "1.00";

void prepareApplication(QApplication& application);

}  // namespace vexaro::ui
