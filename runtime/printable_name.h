// File names as the program shows them, in the CLI's output and in the window alike. A name may
// hold any byte but the slash, and some characters in it would change what is shown: control
// characters drive a terminal (ESC starts a command sequence) or split a list row (a newline), and
// the bidirectional controls (U+202E...) turn the text around, so that "D\u202Etxt.LOT" looks like
// "DTOL.txt", and the invisible ones (U+200B, U+00AD, U+FEFF, tags) make "APUESTA.LOT" and
// "APUES\u200BTA.LOT" look the same. They are written as GNU tools write them (ls
// --quoting-style=escape): \a \b \t \n \v \f \r, and a backslash with three octal digits for each
// byte of the others (ESC is \033, DEL \177, U+009B \302\233, U+202E \342\200\256). Shown so: C0
// controls and DEL; C1 controls, as UTF-8 or as a lone byte 0x80 to 0x9F; every format character
// (Unicode's category Cf: the soft hyphen, U+061C, U+200B to U+200F, U+202A to U+202E, U+2060 to
// U+2064, U+2066 to U+206F, U+FEFF, the tag characters U+E0000 to U+E007F...); the line and
// paragraph separators U+2028 and U+2029. A byte that is not part of valid UTF-8 and not a C1
// control is a Latin-1 letter (names copied from old Windows systems): it is shown as that letter,
// in UTF-8, as the windows show it, so that what is printed is always valid UTF-8. Every other
// byte stays as it is; the names opened and the files written never change.
#pragma once

#include <string>
#include <string_view>

namespace vexaro::runtime {

std::string printableName(std::string_view name);

// The same reading of bytes without the escapes, for a text that names a file among words and
// line breaks of its own (a box's prompt or title): valid UTF-8 as it is, every other byte as its
// Latin-1 character, in UTF-8. The windows show names in every text by this one rule.
std::string utf8OrLatin1(std::string_view text);

// For writers with escapes of their own (JSON's \u, HTML): whether the rule shows this character
// escaped, and the code point of the valid, shortest UTF-8 sequence at the start of `text` with its
// length (0 when there is none).
bool isShownEscaped(char32_t point);
std::size_t decodeCharacter(std::string_view text, char32_t& point);

}  // namespace vexaro::runtime
