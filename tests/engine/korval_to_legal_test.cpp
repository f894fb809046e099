/*
 * Converts KORVAL bytes, one number to a field, into LEGAL lines of six joined numbers, and
 * compares the output byte for byte. Most tests go through toLegal, which passes the bytes through
 * files; one calls the converter directly for the texts it returns. The larger inputs are built
 * side by side with their expected output, so both must be changed together.
 */
#include "engine/korval_to_legal.h"

#include <gtest/gtest.h>

#include <random>

#include "runtime/failure.h"
#include "runtime/system_calls.h"
#include "tests/engine/conversion.h"
#include "tests/support/failing_calls.h"

namespace vexaro::engine {
namespace {

using testing::FailingCalls;
using testing::TemporaryFolder;

std::string toLegal(const std::string& korval) {
    return convertBytes(korval, [](auto& in, auto& out) { convertKorvalToLegal(in, out); });
}

// Every item gets the line end, the last one too; inputs without a final line end are written out
// by hand.
std::string lines(std::initializer_list<const char*> items, const char* end = "\r\n") {
    std::string text;
    for (const char* item : items) {
        text += item;
        text += end;
    }
    return text;
}

// The first five fields lose their leading zeros and are then padded to two characters, while the
// sixth is only padded. So 007, 1, 2, 3, 4, 007 gives 07 01 02 03 04 007. An empty field adds
// nothing but still uses up its place, which leaves a line of ten digits.
TEST(KorvalToLegal, SixFieldsMakeOneLine) {
    TemporaryFolder folder;
    const struct {
        const char* what;
        std::string korval;
        std::string legal;
    } cases[] = {
        {"numbers without leading zero",
         lines({"5", "12", "23", "31", "40", "49", "1", "2", "3", "4", "5", "6"}),
         "051223314049\r\n010203040506\r\n"},
        {"the layout this program writes", lines({"03", "11", "19", "27", "38", "45"}), "031119273845\r\n"},
        {"empty file", "", ""},
        {"no final line end", "05\r\n12\r\n23\r\n31\r\n40\r\n49", "051223314049\r\n"},
        {"LF line ends", lines({"5", "12", "23", "31", "40", "49"}, "\n"), "051223314049\r\n"},
        {"CR line ends", lines({"5", "12", "23", "31", "40", "49"}, "\r"), "051223314049\r\n"},
        {"commas on one line", "5,12,23,31,40,49\r\n", "051223314049\r\n"},
        {"an empty line takes a number's place", lines({"05", "", "12", "23", "31", "40"}), "0512233140\r\n"},
        {"three digits stay", lines({"100", "1", "2", "3", "4", "5"}), "1000102030405\r\n"},
        {"007 loses zeros among the first five only", lines({"007", "1", "2", "3", "4", "007"}),
         "0701020304007\r\n"},
        {"blanks around numbers", lines({" 5", "12 ", "\t23", "31", "40", "49"}), "051223314049\r\n"},
        {"a blank after the sixth number", lines({"5", "12", "23", "31", "40", "9 "}), "051223314009\r\n"},
        {"a one-character text gets its zero", lines({"a", "1", "2", "3", "4", "b"}), "0a010203040b\r\n"},
        // Notepad's "UTF-8 con BOM": the mark is set aside and shifts no number.
        {"a byte-order mark first", "\xEF\xBB\xBF" + lines({"03", "11", "19", "27", "38", "45"}),
         "031119273845\r\n"},
        {"a byte-order mark before one-digit numbers and LF",
         "\xEF\xBB\xBF" + lines({"3", "11", "19", "27", "38", "45"}, "\n"), "031119273845\r\n"},
        {"the mark alone is an empty file", "\xEF\xBB\xBF", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(toLegal(c.korval), c.legal) << c.what;
}

// Holds for 0 to 99 only: 100 would put the character after '9' in the tens place.
std::string twoDigits(int n) {
    std::string text(1, static_cast<char>('0' + n / 10));
    text += static_cast<char>('0' + n % 10);
    return text;
}

TEST(KorvalToLegal, IrregularGroupsAmongPlainOnesConvertInOrder) {
    TemporaryFolder folder;
    std::string korval;
    std::string legal;
    for (int group = 0; group < 100000; ++group) {
        const int a = group % 49 + 1;
        // Groups 0, 9973 and so on to 99730 are irregular, 11 among 100000. Each still holds six
        // fields, a, 7, 8, 9, 10 and 11, split by LF, CR LF, a comma and a lone CR, so the groups
        // after it stay aligned.
        if (group % 9973 == 0) {
            korval += std::to_string(a) + "\n7\r\n  8,9\r10\r\n11\r\n";
        } else {
            for (int k = 0; k < 6; ++k) korval += twoDigits(a) + "\r\n";
        }
        const std::string two = twoDigits(a);
        legal += group % 9973 == 0 ? two + "0708091011\r\n" : two + two + two + two + two + two + "\r\n";
    }
    EXPECT_EQ(toLegal(korval), legal);
}

// The number reported is what is left after whole groups of six: 7 fields leave 1, 5 leave 5. The
// message changes between "número" and "números" accordingly.
TEST(KorvalToLegal, AFileEndingInsideACombinationSaysHowManyNumbersItHolds) {
    TemporaryFolder folder;
    const struct {
        std::string korval;
        const char* message;
    } cases[] = {
        {lines({"1", "2", "3", "4", "5", "6", "7"}),
         "El archivo «IN» termina a mitad de una combinación: la última solo tiene 1 número de los 6. No se "
         "ha "
         "escrito ningún archivo."},
        {lines({"1", "2", "3", "4", "5"}),
         "El archivo «IN» termina a mitad de una combinación: la última solo tiene 5 números de los 6. No se "
         "ha "
         "escrito ningún archivo."},
    };
    for (const auto& c : cases) {
        try {
            toLegal(c.korval);
            ADD_FAILURE() << "no failure";
        } catch (const runtime::Failure& failure) {
            EXPECT_STREQ(failure.what(), c.message);
        }
        // No output stays behind, even in the first case, where a whole combination came before
        // the cut one.
        EXPECT_FALSE(testing::fileExists("OUT"));
    }
}

TEST(KorvalToLegal, ReturnsTheTextsOfTheLastCombination) {
    TemporaryFolder folder;
    testing::writeFile("IN", lines({"1", "2", "3", "4", "5", "6", "7", "100", "09", "", "45", "5"}));
    runtime::InputFile input("IN");
    runtime::OutputFile output("OUT");
    // Only the second group comes back, in its written form: "7" as "07", the empty field still
    // empty, "100" at full length.
    EXPECT_EQ(convertKorvalToLegal(input, output), (CombinationTexts{"07", "100", "09", "", "45", "05"}));
}

TEST(KorvalToLegal, EveryLineEndAndEveryReadSizeGiveTheSameBytes) {
    TemporaryFolder folder;
    // A fixed seed, so every run of the test builds the same bytes.
    std::mt19937 random(17);
    // Runs of groups with one kind of line end, the kinds mixed, some numbers of one digit.
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string korval;
    std::string legal;
    for (int run = 0; run < 400; ++run) {
        const char* end = ends[random() % 3];
        const int groups = static_cast<int>(random() % 40);
        for (int group = 0; group < groups; ++group) {
            for (int k = 0; k < 6; ++k) {
                const std::string two = twoDigits(static_cast<int>(random() % 100));
                // Only a number below 10 can lose its zero, and about one in four of those does;
                // the expected line gets both digits either way.
                const bool oneDigit = two[0] == '0' && random() % 4 == 0;
                // About one field in 50 draws its line end anew. Each field has at least one
                // digit, so a lone CR is never followed directly by the LF of another line end.
                korval += (oneDigit ? two.substr(1) : two) + (random() % 50 == 0 ? ends[random() % 3] : end);
                legal += two;
            }
            legal += "\r\n";
        }
    }
    // Small reads cut numbers and line ends at changing places; with 1 byte a read, CR and LF
    // always arrive apart.
    for (const std::size_t piece : {0, 1, 5, 18, 24, 4099}) {
        FailingCalls calls;
        calls.readPiece = piece;
        runtime::ScopedSystemCalls installed(calls);
        EXPECT_EQ(toLegal(korval), legal) << "reads of " << piece << " bytes";
        // Six more fields parted by lone CRs, the last ended by the end of the file alone, must
        // make one more full line.
        EXPECT_EQ(toLegal(korval + "1\r2\r3\r4\r5\r6"), legal + "010203040506\r\n")
            << "reads of " << piece << " bytes, no final line end";
    }
}

}  // namespace
}  // namespace vexaro::engine
