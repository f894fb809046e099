// Where vexaro.exe starts. Explorer passes the file or folder it was given: a file dropped on the
// program, "Abrir con" on a .LOT or .ASC file, a shortcut's target line. Given a file, the window
// starts in that file's folder with the file chosen; given a folder, in that folder; given
// nothing, in the current folder (a shortcut's "Iniciar en", or the program's own folder).
#pragma once

#include <string>

namespace vexaro::ui::win32 {

// Makes the folder named by the command line's first argument the current folder, the start folder
// every bare name is taken in, and returns the bare name (UTF-8) to choose in File1, empty for
// none. A folder that cannot be entered leaves the current folder as it is and chooses nothing.
std::string enterStartPlace(const wchar_t* commandLine);

}  // namespace vexaro::ui::win32
