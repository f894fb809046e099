// Whether two names are the same but for letter case, as a file system that folds case (FAT,
// NTFS, APFS) would take them: A and a, Ñ and ñ, É and é, and the other letters of the Latin,
// Greek and Cyrillic alphabets with a capital of their own. Bytes that are not valid UTF-8 must
// match exactly.
#pragma once

#include <string_view>

namespace vexaro::runtime {

bool sameIgnoringLetterCase(std::string_view one, std::string_view other);

}  // namespace vexaro::runtime
