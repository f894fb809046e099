// File names as the program prints them: a name may hold any byte but the slash, and its control
// characters, sent raw, would drive the terminal (ESC starts a command sequence). They are written
// as GNU tools write them (ls --quoting-style=escape): \a \b \t \n \v \f \r, and a backslash with
// three octal digits for the others (ESC is \033, DEL \177). Every other byte stays as it is; the
// names opened and the files written never change.
#pragma once

#include <string>
#include <string_view>

namespace vexaro::runtime {

std::string printableName(std::string_view name);

}  // namespace vexaro::runtime
