// The layouts this program writes, converted in bulk straight from one buffer to another: a
// KORVAL group of six lines "dd" CR LF, and a LEGAL line of twelve characters and CR LF. Anything
// else is left to the general readers.
#pragma once

#include <cstddef>

namespace vexaro::engine {

inline constexpr std::size_t kPlainKorvalGroupBytes = 24;
inline constexpr std::size_t kPlainLegalLineBytes = 14;
// The converters store a few bytes past the end of what they produce.
inline constexpr std::size_t kPlainSlack = 16;

// Converts the plain KORVAL groups at the start of `in`, at most `groups` of them, into LEGAL
// lines at `out` (room for groups * 14 + kPlainSlack bytes). Returns how many it converted: it
// stops at the first group that is not plain.
std::size_t convertPlainKorvalGroups(const char* in, std::size_t groups, char* out);

// Likewise for plain LEGAL lines into KORVAL groups; `out` has room for lines * 24 + kPlainSlack.
// `available` is the number of bytes readable at `in` (at least lines * 14).
std::size_t convertPlainLegalLines(const char* in, std::size_t lines, std::size_t available, char* out);

// The same layouts from another system, each line ended by the one byte `lineEnd` (LF or CR)
// instead of CR LF: a group of six lines "dd" and that byte (18 bytes), a line of twelve
// characters and that byte (13 bytes). What they give is what the CR LF layouts give: CR LF line
// ends. `available` is the number of bytes readable at `in`; a line end is taken as one byte only
// when the byte after it can be seen (a CR followed by LF is CR LF), so a run stops before the
// last group or line whose next byte is not in `available`. At most `count` are converted; `out`
// has room for count * 14 (or count * 24) + kPlainSlack bytes.
inline constexpr std::size_t kShortKorvalGroupBytes = 18;
inline constexpr std::size_t kShortLegalLineBytes = 13;
std::size_t convertShortKorvalGroups(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                     char* out);
std::size_t convertShortLegalLines(const char* in, std::size_t count, std::size_t available, char lineEnd,
                                   char* out);
// Byte at a time, for machines without SSE2; the fast ones are tested against these.
std::size_t convertShortKorvalGroupsPortable(const char* in, std::size_t count, std::size_t available,
                                             char lineEnd, char* out);
std::size_t convertShortLegalLinesPortable(const char* in, std::size_t count, std::size_t available,
                                           char lineEnd, char* out);

// The same, a 64-bit word at a time: what machines without SSE2 use.
std::size_t convertPlainKorvalGroupsPortable(const char* in, std::size_t groups, char* out);
std::size_t convertPlainLegalLinesPortable(const char* in, std::size_t lines, char* out);

}  // namespace vexaro::engine
