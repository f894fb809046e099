/*
 * Checks how a file is told to be LEGAL or KORVAL. The decision rests on the length of the first
 * line with characters in it, not on their meaning, and a byte-order mark is not counted. Files
 * that cannot be opened or hold no bytes end in a Failure with a message for the user.
 */
#include "engine/format/recognition.h"

#include <gtest/gtest.h>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;

// The limit lies between "123", still KORVAL, and "1234", already LEGAL. Length alone decides, so
// six numbers with commas on one line count as LEGAL although they are not in its layout. Where no
// line has characters the answer is KORVAL; it is not an error, unlike a file of no bytes.
TEST(Recognition, TheFirstLineLongerThanThreeCharactersMakesALegalFile) {
    TemporaryFolder folder;
    const struct {
        const char* what;
        std::string bytes;
        CombinationFormat format;
    } cases[] = {
        {"a KORVAL number", "05\r\n12\r\n", CombinationFormat::Korval},
        {"3 characters", "123\r\n", CombinationFormat::Korval},
        {"4 characters", "1234\r\n", CombinationFormat::Legal},
        {"a LEGAL line", "031119273845\r\n", CombinationFormat::Legal},
        // The format comes from the first line that holds characters, the mark set aside.
        {"an empty first line before LEGAL lines", "\r\n031119273845\r\n", CombinationFormat::Legal},
        {"empty lines before KORVAL numbers", "\r\n\n05\r\n", CombinationFormat::Korval},
        {"only empty lines", "\r\n\r\n\n", CombinationFormat::Korval},
        {"a mark before KORVAL numbers",
         "\xEF\xBB\xBF"
         "05\r\n12\r\n",
         CombinationFormat::Korval},
        {"a mark before a LEGAL line",
         "\xEF\xBB\xBF"
         "031119273845\r\n",
         CombinationFormat::Legal},
        {"a mark and an empty line before LEGAL lines", "\xEF\xBB\xBF\r\n031119273845\r\n",
         CombinationFormat::Legal},
        {"KORVAL numbers with commas on one line", "3,11,19,27,38,45\r\n", CombinationFormat::Legal},
        {"one line of 3 without a line end", "5\r", CombinationFormat::Korval},
        {"a huge first line", std::string(200'000, '7'), CombinationFormat::Legal},
    };
    for (const auto& c : cases) {
        writeFile("F.TXT", c.bytes);
        EXPECT_EQ(recogniseFormat("F.TXT"), c.format) << c.what;
    }
}

TEST(Recognition, AFileThatCannotBeRecognisedFailsWithTheVerificationsMessage) {
    TemporaryFolder folder;
    // Just the empty file is created; the other name must be missing for its message to appear.
    writeFile("VACIO.LOT", "");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"NOHAY.LOT", "No se puede abrir el archivo «NOHAY.LOT»: no existe."},
        {"VACIO.LOT", "El archivo «VACIO.LOT» está vacío: no contiene ninguna combinación."},
    };
    for (const auto& c : cases) {
        try {
            recogniseFormat(c.name);
            // Reached when no exception came. ADD_FAILURE records it and lets the loop go on to
            // the next case.
            ADD_FAILURE() << c.name << " was recognised";
        } catch (const runtime::Failure& failure) {
            EXPECT_STREQ(failure.what(), c.message) << c.name;
        }
    }
}

TEST(Recognition, FormatsAreNamedAsTheCaptionsNameThem) {
    EXPECT_EQ(formatName(CombinationFormat::Legal), "LEGAL");
    EXPECT_EQ(formatName(CombinationFormat::Korval), "KORVAL");
}

}  // namespace
}  // namespace vexaro::engine
