// Windows gives some names to devices in every folder: CON, PRN, AUX, NUL, COM1 to COM9 and LPT1
// to LPT9, whatever follows a dot (CON.LOT), in any letter case, with spaces before the dot.
// Opening one reaches the console or a port, never a file.
#pragma once

#include <string_view>

namespace vexaro::runtime {

// Whether the last part of `path` is such a name; the same answer on every system.
bool namesWindowsDevice(std::string_view path);

// Whether names such as these reach devices here (Windows), so a file name must be checked first.
bool isDeviceName(std::string_view path);

}  // namespace vexaro::runtime
