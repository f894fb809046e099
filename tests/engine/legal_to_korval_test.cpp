/*
 * Fixes the exact bytes that LEGAL text turns into when it is written as KORVAL, and checks the
 * way back. Both helpers pass strings through convertBytes, so a test compares input and output
 * directly. Hand-written cases settle the cut positions and odd line ends, and a random round trip
 * joins the two directions. A slow reference converter then supplies the expected bytes for mixed
 * line ends, while substituted system calls vary the size of the reads.
 */
#include "engine/legal_to_korval.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/korval_to_legal.h"
#include "runtime/system_calls.h"
#include "tests/engine/conversion.h"
#include "tests/support/failing_calls.h"

namespace vexaro::engine {
namespace {

using testing::FailingCalls;
using testing::TemporaryFolder;

std::string toKorval(const std::string& legal) {
    return convertBytes(legal, [](auto& in, auto& out) { convertLegalToKorval(in, out); });
}

std::string toLegal(const std::string& korval) {
    return convertBytes(korval, [](auto& in, auto& out) { convertKorvalToLegal(in, out); });
}

// The cuts are by position, not by number: offsets 0, 2, 4, 6, 8 and 10 start the six pieces, and
// what follows offset 11 is dropped. A short line still gives six, the last ones cut short or
// empty: 11 characters leave "4" as the sixth piece, 8 characters leave the fifth and sixth empty.
// Spaces count as characters, so "03 11 19 27" falls apart into "03", " 1", "1 ", "19", " 2" and
// "7".
TEST(LegalToKorval, EachLineGivesSixLinesCutAtFixedPositions) {
    TemporaryFolder folder;
    const struct {
        const char* what;
        std::string legal;
        std::string korval;
    } cases[] = {
        {"well formed", "031119273845\r\n", "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"},
        {"longer than 12", "03111927384599\r\n", "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"},
        {"11 characters", "03111927384\r\n", "03\r\n11\r\n19\r\n27\r\n38\r\n4\r\n"},
        {"8 characters", "03111927\r\n", "03\r\n11\r\n19\r\n27\r\n\r\n\r\n"},
        {"empty line", "\r\n", "\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"spaces between", "03 11 19 27\r\n", "03\r\n 1\r\n1 \r\n19\r\n 2\r\n7\r\n"},
        {"empty file", "", ""},
        {"no final line end", "010203040506", "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n"},
        {"LF line ends", "010203040506\n070809101112\n",
         "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n07\r\n08\r\n09\r\n10\r\n11\r\n12\r\n"},
        {"a CR inside the twelve ends the line", "0102\r03040506\r\n",
         "01\r\n02\r\n\r\n\r\n\r\n\r\n03\r\n04\r\n05\r\n06\r\n\r\n\r\n"},
        {"Latin-1 bytes pass unchanged",
         "\xf1\xe1"
         "0203040506\r\n",
         "\xf1\xe1\r\n02\r\n03\r\n04\r\n05\r\n06\r\n"},
        // Notepad's "UTF-8 con BOM": the mark is set aside and shifts no number.
        {"a byte-order mark first",
         "\xEF\xBB\xBF"
         "031119273845\r\n070809101112\r\n",
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n07\r\n08\r\n09\r\n10\r\n11\r\n12\r\n"},
        {"a byte-order mark before LF lines",
         "\xEF\xBB\xBF"
         "031119273845\n",
         "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"},
        {"the mark alone is an empty file", "\xEF\xBB\xBF", ""},
        {"a mark further on is not set aside",
         "01\xEF\xBB\xBF"
         "0304050607\r\n",
         "01\r\n\xEF\xBB\r\n\xBF"
         "0\r\n30\r\n40\r\n50\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(toKorval(c.legal), c.korval) << c.what;
}

TEST(LegalToKorval, RoundTripReproducesEveryLine) {
    TemporaryFolder folder;
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> number(1, 49);
    std::string legal;
    for (int line = 0; line < 200000; ++line) {
        for (int k = 0; k < 6; ++k) {
            // Numbers are padded to two digits because the way back writes two; a single "5" would
            // return as "05" and the final comparison would fail.
            const int n = number(random);
            legal += static_cast<char>('0' + n / 10);
            legal += static_cast<char>('0' + n % 10);
        }
        legal += "\r\n";
    }
    const std::string korval = toKorval(legal);
    // A line of twelve digits and CR LF takes 14 bytes; its six KORVAL lines of two digits and CR
    // LF take 6 * 4 = 24.
    EXPECT_EQ(korval.size(), legal.size() / 14 * 24);
    EXPECT_EQ(toLegal(korval), legal);
}

TEST(LegalToKorval, NumbersWithoutLeadingZeroComeBackWithTwoDigits) {
    TemporaryFolder folder;
    // The input here is KORVAL, so the padding happens on the way to LEGAL: "5" becomes "05"
    // there, and the cut back into lines keeps the zero.
    EXPECT_EQ(toKorval(toLegal("5\r\n12\r\n23\r\n31\r\n40\r\n9\r\n")),
              "05\r\n12\r\n23\r\n31\r\n40\r\n09\r\n");
}

// The conversion done the obvious way: split at CR LF, CR and LF, cut each line at 1, 3, ... 11.
std::string referenceKorval(const std::string& legal) {
    std::string korval;
    std::string line;
    // Writes the six pieces of the collected line. The test 2 * k < line.size() gives an empty
    // piece past the end, where substr could throw; substr itself shortens the last piece, so 11
    // characters leave one for k = 5.
    const auto flush = [&] {
        for (std::size_t k = 0; k < 6; ++k)
            korval += (2 * k < line.size() ? line.substr(2 * k, 2) : "") + "\r\n";
        line.clear();
    };
    for (std::size_t i = 0; i < legal.size(); ++i) {
        if (legal[i] == '\r' || legal[i] == '\n') {
            flush();
            // Steps over the LF of a CR LF pair. Without it the LF would end a second, empty line
            // and add six empty KORVAL lines.
            if (legal[i] == '\r' && i + 1 < legal.size() && legal[i + 1] == '\n') ++i;
        } else {
            line += legal[i];
        }
    }
    // Text that stops without a line end still gives its last line, while text ending in one
    // leaves nothing collected and adds no group.
    if (!line.empty()) flush();
    return korval;
}

TEST(LegalToKorval, EveryLineEndAndEveryReadSizeGiveTheSameBytes) {
    TemporaryFolder folder;
    std::mt19937 random(13);
    // Runs of lines with one kind of line end, the kinds mixed, some lines not of 12 characters;
    // no line is empty, so a CR never meets an LF that starts the next line.
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string legal;
    for (int run = 0; run < 400; ++run) {
        const char* end = ends[random() % 3];
        const int lines = static_cast<int>(random() % 60);
        for (int line = 0; line < lines; ++line) {
            // About one line in eight gets a length from 1 to 15, so lines shorter and longer than
            // twelve interrupt the runs of regular ones.
            const std::size_t length = random() % 8 == 0 ? 1 + random() % 15 : 12;
            for (std::size_t i = 0; i < length; ++i) legal += static_cast<char>('0' + random() % 10);
            legal += random() % 50 == 0 ? ends[random() % 3] : end;
        }
    }
    const std::string expected = referenceKorval(legal);
    // The sizes make reads end at awkward places: 13 bytes stop between the CR and LF of a regular
    // first line, 14 just after them, and 1 separates each CR from its LF.
    for (const std::size_t piece : {0, 1, 5, 13, 14, 4099}) {
        FailingCalls calls;
        calls.readPiece = piece;
        // Declared after calls, so it is destroyed first and the calls object outlives its
        // installation. A new pair is made for each size.
        runtime::ScopedSystemCalls installed(calls);
        EXPECT_EQ(toKorval(legal), expected) << "reads of " << piece << " bytes";
        // The tail can be appended freely because the random text ends in a line end; "0102" is
        // then a line of its own with two numbers and four empty pieces.
        EXPECT_EQ(toKorval(legal + "0102"), expected + "01\r\n02\r\n\r\n\r\n\r\n\r\n")
            << "reads of " << piece << " bytes, no final line end";
    }
}

// Each line used to search the rest of the buffer for a CR before looking for its LF: a file of
// LF line ends took time growing with the square of its size (this one some 7 s).
TEST(LegalToKorval, AMillionEmptyLfLinesAreConverted) {
    TemporaryFolder folder;
    // 2^20 empty lines of one byte each become six CR LF each, 12 bytes a line, so the expected
    // text is 12 MiB.
    const std::size_t lines = std::size_t{1} << 20;
    std::string sixEmpty;
    for (int k = 0; k < 6; ++k) sixEmpty += "\r\n";
    std::string expected;
    expected.reserve(lines * sixEmpty.size());
    for (std::size_t i = 0; i < lines; ++i) expected += sixEmpty;
    EXPECT_EQ(toKorval(std::string(lines, '\n')), expected);
}

}  // namespace
}  // namespace vexaro::engine
