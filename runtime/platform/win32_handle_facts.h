// What an open handle is, as GetFileInformationByHandle tells it, for every handle a file read may
// have: Wine gives a file handed as standard input (< A.LOT) no answer to that call, but answers the
// calls that ask for each part (attributes and times, size, identity) on their own.
#pragma once

#include <windows.h>

namespace vexaro::runtime::win32 {

// Fills `about` and returns true, or returns false with the last error set.
bool describeHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION& about);

}  // namespace vexaro::runtime::win32
