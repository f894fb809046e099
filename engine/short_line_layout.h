// The layouts of plain_layout.h written by another system, each line ended by the one byte
// `lineEnd` (LF from Unix, CR from old Macs) instead of CR LF: a group of six lines "dd" and that
// byte (18 bytes), a line of twelve characters and that byte (13 bytes). What they give is what
// the CR LF layouts give: CR LF line ends.
#pragma once

#include <cstddef>

#include "engine/plain_layout.h"

namespace vexaro::engine {

inline constexpr std::size_t kShortKorvalGroupBytes = 18;
inline constexpr std::size_t kShortLegalLineBytes = 13;

// `available` is the number of bytes readable at `in`; a line end is taken as one byte only when
// the byte after it can be seen (a CR followed by LF is CR LF), so a run stops before the last
// group or line whose next byte is not in `available`. At most `count` are converted; `out` has
// room for count * 14 (or count * 24) + kPlainSlack bytes. Returns how many were converted.
std::size_t convertShortKorvalGroups(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                     char* out);
std::size_t convertShortLegalLines(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                   char* out);

// Byte at a time, for machines without SSE2; the fast ones are tested against these.
std::size_t convertShortKorvalGroupsPortable(const char* in, std::size_t count, std::size_t available,
                                             char lineEnd, char* out);
std::size_t convertShortLegalLinesPortable(const char* in, std::size_t count, std::size_t available,
                                           char lineEnd, char* out);

}  // namespace vexaro::engine
