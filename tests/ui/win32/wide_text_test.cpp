// UTF-8 to UTF-16 and back at the Windows calls, and the message box's line ends.
#include "ui/win32/wide_text.h"

#include <gtest/gtest.h>

namespace {

using vexaro::ui::win32::promptLines;
using vexaro::ui::win32::utf8;
using vexaro::ui::win32::wide;

// The accented letters take two bytes in UTF-8 and one UTF-16 unit; U+1F3B2 takes four bytes and,
// in Windows' 16-bit wchar_t, two units.
TEST(WideText, Utf8AndUtf16BothWays) {
    struct Case {
        std::string utf8;
        std::wstring utf16;
    };
    // The Polish name is split before its "d" because a \x escape takes in every hex digit after
    // it, and "d" is one.
    for (const Case& c :
         {Case{"", L""}, Case{"APUESTA.LOT", L"APUESTA.LOT"}, Case{"Conversi\xC3\xB3n", L"Conversi\u00F3n"},
          Case{"\xC5\x81\xC3\xB3"
               "d\xC5\xBA.LOT",
               L"\u0141\u00F3d\u017A.LOT"},
          Case{"\xF0\x9F\x8E\xB2", L"\U0001F3B2"}}) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(wide(c.utf8), c.utf16);
        EXPECT_EQ(utf8(c.utf16), c.utf8);
    }
}

TEST(WideText, EveryCarriageReturnOfAPromptStartsALine) {
    struct Case {
        std::string prompt;
        std::wstring shown;
    };
    for (const Case& c :
         {Case{"uno", L"uno"}, Case{"uno\rdos", L"uno\r\ndos"}, Case{"uno\r\rdos", L"uno\r\n\r\ndos"},
          Case{"uno\r\ndos", L"uno\r\ndos"}, Case{"uno\r", L"uno\r\n"},
          Case{"r\xC3\xA1pida\r", L"r\u00E1pida\r\n"}, Case{"uno\ndos", L"uno\ndos"},
          // A name of Latin-1 bytes ("AÑO.LOT" copied from an old system) reads as the list shows it,
          // not as replacement marks.
          Case{"El archivo A\xD1O.LOT tiene\r1 fallo", L"El archivo A\u00D1O.LOT tiene\r\n1 fallo"}}) {
        SCOPED_TRACE(c.prompt);
        EXPECT_EQ(promptLines(c.prompt), c.shown);
    }
}

}  // namespace
