// Whether anyone but this process has been at work in a folder since this process last looked at
// it or changed it itself. Creating, renaming or removing a file changes the folder's modification
// time, so a folder whose time is what this process noted has gained no file since.
#pragma once

#include <string>

namespace vexaro::runtime {

// "" is the current folder. Never throw; a folder that cannot be examined counts as changed.
bool folderUnchangedSinceNoted(const std::string& folder) noexcept;
void noteFolderAsSeen(const std::string& folder) noexcept;

}  // namespace vexaro::runtime
