// What a replaced file keeps of the old one besides its mode and owner: its access control list
// and its extended attributes (user.*, and security.* where the system lets this process set
// them; never security.capability, as the setuid bit is never kept either).
#pragma once

namespace vexaro::runtime {

// Copies them from `name` in the open `folder` onto the open file `fd`; an access list the new file
// took from its folder's default one goes when the old file had none. Returns the permission
// bits (0 to 7) that the group class of the new file must get when the old file had an access
// list that could not be copied: its group:: entry, never its mask. Returns -1 otherwise (no list,
// or the list copied). Never throws; an attribute that cannot be copied is left out.
int copyKeptAttributes(int folder, const char* name, int fd) noexcept;

// The group:: entry of an access list as Linux stores it (system.posix_acl_access), or -1.
int groupEntryOf(const unsigned char* list, unsigned long size) noexcept;

}  // namespace vexaro::runtime
