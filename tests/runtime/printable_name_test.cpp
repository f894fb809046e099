#include "runtime/printable_name.h"

#include <gtest/gtest.h>

#include "runtime/messages.h"

namespace vexaro::runtime {
namespace {

TEST(PrintableName, ControlCharactersAreWrittenAsGnuToolsWriteThem) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"APUESTA.LOT", "APUESTA.LOT"},
        {"  con espacios .LOT ", "  con espacios .LOT "},
        {"\x1b[31mROJO.LOT", "\\033[31mROJO.LOT"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"\a\b\v\f", "\\a\\b\\v\\f"},
        {std::string("\x00\x01\x1f", 3), "\\000\\001\\037"},
        {"borrar\x7f", "borrar\\177"},
        {"c:\\ruta\\A.LOT", "c:\\ruta\\A.LOT"},
        // A Latin-1 letter is shown as that letter in UTF-8, never as a raw byte inside UTF-8 text.
        {"a\xf1o\xc3\xb1.LOT", "a\xc3\xb1o\xc3\xb1.LOT"},
        {"CAMI\xd3N.ASC", "CAMI\xc3\x93N.ASC"},
        {"\xe9\x80", "\xc3\xa9\\200"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableName(c.name), c.shown) << ::testing::PrintToString(c.name);
        EXPECT_EQ(messages::quoted(c.name), "«" + c.shown + "»") << ::testing::PrintToString(c.name);
    }
}

// Names that would look like other names: a right-to-left override turns "D\u202Etxt.LOT" into
// what reads as "DTOL.txt", and U+009B starts a terminal command as ESC [ does.
TEST(PrintableName, C1AndBidirectionalControlsAreEscapedByteByByteLikeC0) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"D\u202etxt.LOT", "D\\342\\200\\256txt.LOT"},
        {"\u202a\u202b\u202c\u202d", "\\342\\200\\252\\342\\200\\253\\342\\200\\254\\342\\200\\255"},
        {"a\u2066b\u2067c\u2068d\u2069", "a\\342\\201\\246b\\342\\201\\247c\\342\\201\\250d\\342\\201\\251"},
        {"\u200e\u200f\u061c", "\\342\\200\\216\\342\\200\\217\\330\\234"},
        {"uno\u2028dos\u2029", "uno\\342\\200\\250dos\\342\\200\\251"},
        {"\u009b31mROJO.LOT", "\\302\\23331mROJO.LOT"},
        {"\u0080\u009f", "\\302\\200\\302\\237"},
        {"\x9b"
         "31m.LOT",
         "\\23331m.LOT"},  // a lone byte a Latin-1 terminal reads as C1
        {"\xc2"
         "A.LOT",
         "\xc3\x82"
         "A.LOT"},  // cut short: no C1, its Latin-1 letter Â
        {"\xe2\x80\xae", "\\342\\200\\256"},
        {"\xe0\x82\x9b", "\xc3\xa0\\202\\233"},  // an overlong form is no character: its lone bytes
        {"Łódź ñandú €\u00a0.LOT", "Łódź ñandú €\u00a0.LOT"},
        {"\U0001F340.LOT", "\U0001F340.LOT"},
    };
    for (const auto& c : cases) EXPECT_EQ(printableName(c.name), c.shown) << ::testing::PrintToString(c.name);
}

// Characters that show as nothing: five different files would all read "APUESTA.LOT".
TEST(PrintableName, InvisibleFormatCharactersAreEscaped) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"APUES\u200bTA.LOT", "APUES\\342\\200\\213TA.LOT"},                   // zero width space
        {"APUES\u2060TA.LOT", "APUES\\342\\201\\240TA.LOT"},                   // word joiner
        {"\ufeffAPUESTA.LOT", "\\357\\273\\277APUESTA.LOT"},                   // byte order mark
        {"APUES\u00adTA.LOT", "APUES\\302\\255TA.LOT"},                        // soft hyphen
        {"APUESTA\U000E0041.LOT", "APUESTA\\363\\240\\201\\201.LOT"},          // tag A
        {"\U000E0000\U000E007F", "\\363\\240\\200\\200\\363\\240\\201\\277"},  // the tag block's ends
        {"a\u200cb\u200dc\u2064d\u206fe",
         "a\\342\\200\\214b\\342\\200\\215c\\342\\201\\244d\\342\\201\\257e"},
        {"\u0600\u06dd\u070f\u180e\ufff9\U000110BD\U0001BCA0\U0001D173\U0001343F",
         "\\330\\200\\333\\235\\334\\217\\341\\240\\216\\357\\277\\271\\360\\221\\202\\275"
         "\\360\\233\\262\\240\\360\\235\\205\\263\\360\\223\\220\\277"},
        // Their neighbours are visible and stay: U+00AC, U+00AE, U+200A (hair space), U+2065, U+FEFE
        {"\u00ac\u00ae\u200a\u2065\ufefe\U000E0080", "\u00ac\u00ae\u200a\u2065\ufefe\U000E0080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableName(c.name), c.shown) << ::testing::PrintToString(c.name);
        EXPECT_EQ(messages::quoted(c.name), "«" + c.shown + "»") << ::testing::PrintToString(c.name);
    }
}

TEST(PrintableName, MessagesNeverCarryTheRawControlCharacters) {
    EXPECT_EQ(messages::cannotOpen("\x1b]0;titulo\x07.LOT", ENOENT),
              "No se puede abrir el archivo «\\033]0;titulo\\a.LOT»: no existe.");
}

}  // namespace
}  // namespace vexaro::runtime

namespace vexaro::runtime {
namespace {

// One reading of a name's bytes for the CLI's lines and every text of the windows: valid UTF-8 as
// it is, any other byte its Latin-1 letter; printableName escapes the controls on top of it.
TEST(PrintableName, ALatin1NameReadsTheSameInEveryText) {
    const struct {
        std::string bytes;
        std::string shown;      // utf8OrLatin1: a box's prompt or title
        std::string printable;  // printableName: the CLI's lines, the list and the result lines
    } cases[] = {
        {"A\xD1O.LOT", "A\xC3\x91O.LOT", "A\xC3\x91O.LOT"},
        {"CAMI\xD3N.ASC", "CAMI\xC3\x93N.ASC", "CAMI\xC3\x93N.ASC"},
        {"A\xC3\x91O.LOT", "A\xC3\x91O.LOT", "A\xC3\x91O.LOT"},
        // A mix: UTF-8 kept whole, the Latin-1 byte after it read alone, a cut sequence too.
        {"\xC5\x81\xF3"
         "d\xC5",
         "\xC5\x81\xC3\xB3"
         "d\xC3\x85",
         "\xC5\x81\xC3\xB3"
         "d\xC3\x85"},
        {"uno\rA\xD1O", "uno\rA\xC3\x91O", "uno\\rA\xC3\x91O"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8OrLatin1(c.bytes), c.shown) << c.bytes;
        EXPECT_EQ(printableName(c.bytes), c.printable) << c.bytes;
    }
}

}  // namespace
}  // namespace vexaro::runtime
