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

// The same, a 64-bit word at a time: what machines without SSE2 use.
std::size_t convertPlainKorvalGroupsPortable(const char* in, std::size_t groups, char* out);
std::size_t convertPlainLegalLinesPortable(const char* in, std::size_t lines, char* out);

}  // namespace vexaro::engine
