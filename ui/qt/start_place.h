// Where the window starts. The desktop entry passes the file or folder it was opened with
// (Exec=vexaro %f, "Open with" on a .LOT or .ASC file); given one, the window starts in that
// file's folder with the file chosen, or in that folder. Given none, it starts in the current
// folder as it always has. This is the only use of the command line beyond Qt's own options.
#pragma once

#include <string>
#include <vector>

namespace vexaro::ui {

struct StartPlace {
    std::string folder;      // empty: the current folder, unchanged
    std::string chosenFile;  // the bare name to choose in File1, empty for none
};

// The place for the program's arguments (after its own name, Qt's options already taken out):
// the first one names a folder or a file; any further ones are not used.
StartPlace startPlaceFor(const std::vector<std::string>& arguments);

// Makes the place's folder the current folder, the start folder every bare name is taken in,
// and returns the name to choose. A folder that cannot be entered leaves the current folder as
// it is and throws runtime::Failure with the Spanish sentence that says why: the window then
// does not open at all, rather than on another folder that may list another file of that name.
std::string enterStartPlace(const StartPlace& place);

}  // namespace vexaro::ui
