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
        {"a\xf1o\xc3\xb1.LOT", "a\xf1o\xc3\xb1.LOT"},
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
