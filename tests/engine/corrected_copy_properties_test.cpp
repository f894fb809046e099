// The corrected copy on random files: the check finds no fault in it, a copy of the copy is the
// copy, every combination read is either kept or set aside, and the kept ones come in their order.
#include <gtest/gtest.h>

#include <random>

#include "engine/check/check_file.h"
#include "engine/check/report.h"
#include "engine/corrected_copy.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::fileExists;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

class Silent : public check::Report {
  public:
    void begin(const check::FileHeading&) override {}
    void finding(const check::Finding&) override {}
    void end(const check::CheckSummary&) override {}
    void fail(const std::string&, const std::string&) override {}
};

std::string twoDigits(int n) {
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Mostly good lines, with the faults and blemishes players' files have.
std::string randomFile(std::mt19937& random, bool legal) {
    std::uniform_int_distribution<int> number(1, 49);
    std::uniform_int_distribution<int> percent(0, 99);
    const char* ends[] = {"\r\n", "\n", "\r"};
    std::string text = percent(random) < 10 ? "\xEF\xBB\xBF" : "";
    const int units = std::uniform_int_distribution<int>(1, 30)(random);
    for (int u = 0; u < units; ++u) {
        const int count = percent(random) < 5 ? 5 : 6;
        std::vector<std::string> numbers;
        for (int k = 0; k < count; ++k) {
            const int roll = percent(random);
            int n = number(random);
            if (roll < 3) n = 50 + roll;
            if (roll == 3) n = 0;
            std::string digits = twoDigits(n);
            if (!legal && n < 10 && roll % 2 == 0) digits = digits.substr(1);
            if (roll == 4) digits = "x";
            numbers.push_back(digits);
        }
        if (percent(random) < 5 && !numbers.empty()) numbers[1] = numbers[0];
        const char* end = ends[percent(random) < 80 ? 0 : percent(random) % 3];
        const std::string blanks = percent(random) < 10 ? " " : "";
        if (legal) {
            std::string line;
            for (const auto& n : numbers) line += n;
            text += blanks + line + blanks + end;
        } else {
            for (const auto& n : numbers) text += blanks + n + end;
        }
        if (percent(random) < 5) text += end;  // a blank line
    }
    if (percent(random) < 20) text.resize(text.size() - 1);  // no final line end, or half a CR LF
    return text;
}

// Combinations the copy reads from a file: a LEGAL line that holds more than blanks; KORVAL
// groups of six lines, a blank line between groups counting for none.
std::uint64_t combinationsIn(const std::string& text, bool legal) {
    std::uint64_t combinations = 0;
    int inGroup = 0;
    std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const bool blank = text.find_first_not_of(" \t", start) >= end;
        if (legal) {
            combinations += blank ? 0 : 1;
        } else if (!(blank && inGroup == 0) && ++inGroup == 6) {
            ++combinations;
            inGroup = 0;
        }
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return combinations + (inGroup > 0 ? 1 : 0);
}

// The six numbers of each combination of an exact file, in order.
std::vector<std::string> combinationsOfExact(const std::string& text, bool legal) {
    std::vector<std::string> found;
    const std::size_t size = legal ? 14 : 24;
    for (std::size_t at = 0; at + size <= text.size(); at += size) {
        std::string numbers;
        for (std::size_t k = 0; k < 6; ++k) numbers += text.substr(at + (legal ? 2 * k : 4 * k), 2);
        found.push_back(numbers);
    }
    return found;
}

// The digits of a source file, blanks and line ends left out, KORVAL numbers given two digits.
std::string digitsOf(const std::string& text, bool legal) {
    std::string digits;
    std::string piece;
    for (const char c : text + "\n") {
        if (c == '\r' || c == '\n') {
            if (!legal && piece.size() == 1) piece = "0" + piece;
            digits += piece;
            piece.clear();
        } else if (c >= '0' && c <= '9') {
            piece += c;
        }
    }
    return digits;
}

TEST(CorrectedCopyProperties, OnRandomFiles) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 400; ++round) {
        const bool legal = round % 2 == 0;
        const std::string name = legal ? "X.ASC" : "X.LOT";
        const std::string source = randomFile(random, legal);
        TemporaryFolder folder;
        writeFile(name, source);
        const CorrectionResult first = writeCorrectedCopy(name, {});
        const std::string copyName = correctedCopyName(name);
        const std::string copy = readFile(copyName);
        SCOPED_TRACE(::testing::PrintToString(source));

        EXPECT_EQ(first.format, legal ? CombinationFormat::Legal : CombinationFormat::Korval);
        EXPECT_EQ(first.read, combinationsIn(source, legal));
        EXPECT_EQ(first.kept + first.setAside, first.read);
        EXPECT_EQ(copy.size(), first.kept * (legal ? 14 : 24));
        EXPECT_EQ(fileExists(setAsideListName(name)), first.setAside > 0);

        // Kept in their order: the copy's numbers are a subsequence of the source's.
        const std::string digits = digitsOf(source, legal);
        std::size_t at = 0;
        for (const std::string& combination : combinationsOfExact(copy, legal)) {
            at = digits.find(combination, at);
            ASSERT_NE(at, std::string::npos) << combination;
            at += combination.size();
        }

        if (first.kept == 0) continue;
        Silent silent;
        const check::CheckSummary summary = check::checkFile(copyName, {}, silent);
        EXPECT_EQ(summary.rejectingCount(), 0u);
        EXPECT_EQ(summary.combinations.read, first.kept);
        EXPECT_FALSE(summary.lineEnds.byteOrderMark);
        EXPECT_EQ(summary.lineEnds.crLf, summary.lineEnds.lines);

        // The copy of the copy is the copy.
        const std::string second = legal ? "Y.ASC" : "Y.LOT";
        writeFile(second, copy);
        const CorrectionResult again = writeCorrectedCopy(second, {});
        EXPECT_EQ(again.setAside, 0u);
        EXPECT_EQ(readFile(correctedCopyName(second)), copy);

        // Without repeats: the check finds none left.
        const CorrectionResult unique = writeCorrectedCopy(name, {true});
        const check::CheckSummary uniqueSummary = check::checkFile(copyName, {}, silent);
        EXPECT_EQ(uniqueSummary.faultCount(), 0u);
        EXPECT_EQ(unique.kept + unique.setAside, unique.read);
    }
}

}  // namespace
}  // namespace vexaro::engine
