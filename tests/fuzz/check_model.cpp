/*
 * Works out what a check of a file of combinations has to report, from the whole file held in
 * memory. The check function sets a byte order mark aside, settles the format, splits the bytes
 * into lines and tallies their ends, then walks the lines one combination at a time. Layout faults
 * come from layoutFault, and the numbers that pass go to Model, which remembers earlier
 * combinations to find repeats. The walk must go from first line to last, since repeats and
 * "first" line numbers depend on it. The summary's counts are taken from the finished list of
 * findings.
 */
#include "tests/fuzz/check_model.h"

#include <algorithm>
#include <array>
#include <map>

#include "runtime/buffer_sizes.h"

namespace vexaro::fuzz::model {

namespace {

using check::FaultKind;
using check::Finding;

// A longer first line is reported with this length and marked as longer.
constexpr std::uint64_t kFirstLineShown = 64;

// The text excludes the line end and is a view into the caller's bytes, which must outlive it.
struct Line {
    enum End { CrLf, LfOnly, CrOnly, None };
    std::string_view text;
    End end;
};

// A line end closes a line and does not open another, so "1\r\n" is one line and empty input gives
// none. CR LF is one end, but LF CR is two: "1\n\r" gives "1" with LfOnly and an empty line with
// CrOnly.
std::vector<Line> splitLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        // None stands unless an end is found, so only the last line can keep it.
        Line line{bytes.substr(at, end - at), Line::None};
        if (end < bytes.size()) {
            if (bytes[end] == '\n') {
                line.end = Line::LfOnly;
                at = end + 1;
            } else if (end + 1 < bytes.size() && bytes[end + 1] == '\n') {
                line.end = Line::CrLf;
                at = end + 2;
            } else {
                line.end = Line::CrOnly;
                at = end + 1;
            }
        } else {
            at = end;
        }
        lines.push_back(line);
    }
    return lines;
}

// The fault of a line's layout, if it is not exactly `digits` digits (or one digit, where
// oneDigitToo: a KORVAL "5" is the number 05).
std::optional<Finding> layoutFault(std::string_view text, std::uint64_t number, std::size_t digits,
                                   bool oneDigitToo = false) {
    Finding finding;
    finding.line = number;
    if (text.empty()) {
        finding.kind = FaultKind::EmptyLine;
        return finding;
    }
    // Ends as the index of the first character that is not a digit, or as the text's size when all
    // are digits. A line of digits with the wrong length therefore reports its length and no
    // column.
    std::size_t other = 0;
    while (other < text.size() && text[other] >= '0' && text[other] <= '9') ++other;
    if ((text.size() == digits || (oneDigitToo && text.size() == 1)) && other == text.size())
        return std::nullopt;
    finding.kind = FaultKind::LineLayout;
    finding.length = text.size();
    if (other < text.size()) {
        // Columns count from 1: in "01 2" the space is at index 2 and is reported at column 3.
        finding.column = other + 1;
        finding.character = static_cast<unsigned char>(text[other]);
        // A UTF-8 character takes at most four bytes. The slice is not decoded, so it may also
        // hold what follows the character, and it is shorter near the end of the line.
        const std::string_view bytes = text.substr(other, 4);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            finding.characterBytes[i] = static_cast<unsigned char>(bytes[i]);
        finding.characterLength = static_cast<std::uint8_t>(bytes.size());
    }
    return finding;
}

// One instance must serve the whole file, because the combinations already met are kept in it.
class Model {
  public:
    Model(bool legal, CheckExpectation& out) : legal_(legal), out_(out) {}

    // Six numbers, some maybe missing (a KORVAL line that is empty or not two digits), of the
    // combination whose first line is `first`.
    void combination(const std::array<int, 6>& values, const std::array<bool, 6>& present,
                     std::uint64_t first, std::vector<Finding>& faults) {
        bool clean = true;
        // Indexed by the number itself, 1 to 49, with -1 for a number not met yet. Two digits can
        // give up to 99, so the range test has to come before the lookup.
        std::array<int, 50> firstIndex;
        firstIndex.fill(-1);
        for (int k = 0; k < 6; ++k) {
            clean = clean && present[k];
            if (!present[k]) continue;
            Finding finding;
            finding.line = legal_ ? first : first + static_cast<std::uint64_t>(k);
            // In LEGAL the six numbers share a line and number k starts at column 2k + 1, so the
            // third is at column 5. In KORVAL each has its own line and the column stays 0.
            finding.column = legal_ ? static_cast<std::uint64_t>(2 * k + 1) : 0;
            finding.value = static_cast<std::uint8_t>(values[k]);
            if (values[k] < 1 || values[k] > 49) {
                finding.kind = FaultKind::NumberOutOfRange;
            } else if (firstIndex[values[k]] >= 0) {
                const int j = firstIndex[values[k]];
                finding.kind = FaultKind::NumberRepeated;
                // Points to the number's first place, a column in LEGAL and a line in KORVAL. A
                // later repeat does not move it: with 07 in places 1, 3 and 5 of a LEGAL line,
                // both findings point to column 1.
                finding.earlier =
                    legal_ ? static_cast<std::uint64_t>(2 * j + 1) : first + static_cast<std::uint64_t>(j);
            } else {
                firstIndex[values[k]] = k;
                continue;
            }
            faults.push_back(finding);
            clean = false;
        }
        // A combination with a missing or faulty number is neither counted as without fault nor
        // remembered, so a later line cannot be called a repeat of it.
        if (!clean) return;
        std::array<int, 6> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        check::CombinationTally& tally = out_.summary.combinations;
        // The count is raised only for an unordered combination, and its old value of zero marks
        // the first, whose line is kept.
        if (sorted != values && tally.unordered++ == 0) tally.firstUnorderedLine = first;
        // A repeat is a warning: the combination has no fault.
        ++tally.withoutFault;
        // The key is sorted, so the same six numbers in another order are a repeat. The emplace
        // leaves an existing entry alone, so a third occurrence also refers to the first line.
        const auto [seen, isNew] = firstLines_.emplace(sorted, first);
        if (!isNew) {
            Finding finding;
            finding.line = first;
            finding.kind = FaultKind::CombinationRepeated;
            finding.earlier = seen->second;
            faults.push_back(finding);
        }
    }

  private:
    bool legal_;
    CheckExpectation& out_;
    std::map<std::array<int, 6>, std::uint64_t> firstLines_;
};

// Needs two characters already known to be digits. It ignores what follows them, so a caller may
// pass the rest of a line.
int twoDigits(std::string_view text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

CheckExpectation check(const std::string& name, std::string_view bytes,
                       std::optional<check::FileFormat> format, std::uint64_t maxFaults) {
    CheckExpectation out;
    out.heading.fileName = name;
    if (bytes.empty()) {
        out.failure = "El archivo «" + name + "» está vacío: no contiene ninguna combinación.";
        return out;
    }
    check::LineEndTally& ends = out.summary.lineEnds;
    // The mark is set aside before anything; a file of the mark alone is empty.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        ends.byteOrderMark = true;
        bytes.remove_prefix(3);
        if (bytes.empty()) {
            out.ok = false;
            out.failure = "El archivo «" + name + "» está vacío: no contiene ninguna combinación.";
            return out;
        }
    }
    out.ok = true;
    // The format from the length of the first line that holds characters, looked for past empty
    // lines as far as the reader's buffer lets the verification see.
    const std::size_t room = runtime::buffer_sizes::kInput - 3 - kFirstLineShown - 2;
    // The limit bounds the search for a first line only. If nothing but empty lines is found
    // within it, the length stays 0 and, unless the caller forces a format, the file is taken as
    // KORVAL.
    const std::size_t looked = std::min<std::size_t>({bytes.size(), 4096, room});
    std::size_t at = 0;
    std::uint64_t skipped = 0;
    while (at < looked && (bytes[at] == '\r' || bytes[at] == '\n')) {
        // CR LF is stepped over as one empty line, so the skipped count agrees with the line
        // numbers splitLines gives.
        at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
        ++skipped;
    }
    std::uint64_t firstLength = 0;
    if (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') {
        out.heading.firstLineNumber = skipped + 1;
        const std::string_view rest = bytes.substr(at);
        // Without a line end the search gives npos, which is larger than any size, so the rest of
        // the file is the line.
        firstLength = std::min(rest.find_first_of("\r\n"), rest.size());
    }
    out.heading.forced = format.has_value();
    out.heading.firstLineLonger = firstLength > kFirstLineShown;
    out.heading.firstLineLength = std::min(firstLength, kFirstLineShown);
    // The caller's format wins. Otherwise a first line of 4 characters or more means LEGAL and one
    // of 0 to 3 means KORVAL.
    out.heading.format =
        format.value_or(firstLength > 3 ? check::FileFormat::Legal : check::FileFormat::Korval);
    const bool legal = out.heading.format == check::FileFormat::Legal;

    // UTF-16 text (a zero byte beside another in the first two, or its own mark) is named once.
    const bool utf16 = !ends.byteOrderMark && bytes.size() >= 2 &&
                       ((bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") ||
                        ((bytes[0] == 0) != (bytes[1] == 0)));
    // The lines of such a file are still tallied below, but no combination is read from it.
    ends.utf16 = utf16;
    const std::vector<Line> lines = splitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ++ends.lines;
        switch (lines[i].end) {
            case Line::CrLf:
                ++ends.crLf;
                break;
            case Line::LfOnly:
                ++ends.lfOnly;
                break;
            case Line::CrOnly:
                ++ends.crOnly;
                break;
            case Line::None:
                ends.missingFinal = true;
                break;
        }
        if ((lines[i].end == Line::LfOnly || lines[i].end == Line::CrOnly) && ends.firstOtherLine == 0)
            ends.firstOtherLine = i + 1;
        if (!lines[i].text.empty()) ++ends.nonEmptyLines;
    }

    Model model(legal, out);
    std::vector<Finding>& findings = out.findings;
    const auto fileFinding = [&](std::uint64_t line, FaultKind kind, std::uint8_t value = 0) {
        Finding finding;
        finding.line = line;
        finding.kind = kind;
        finding.value = value;
        findings.push_back(finding);
    };
    // File findings are added before the walk, so they head the list.
    if (utf16) {
        fileFinding(1, FaultKind::Utf16);
    } else if (ends.byteOrderMark) {
        // The administration reads a LEGAL file's bytes; the conversion sets the mark aside.
        fileFinding(1, legal ? FaultKind::ByteOrderMark : FaultKind::MarkSetAside);
    }
    const std::size_t perCombination = legal ? 1 : 6;
    bool otherEndNamed = false;
    // Steps by whole combinations: 14 KORVAL lines start one at indexes 0, 6 and 12, and the last
    // has two lines.
    for (std::size_t first = 0; first < lines.size() && !utf16; first += perCombination) {
        const std::uint64_t firstNumber = first + 1;
        ++out.summary.combinations.read;
        std::vector<Finding> faults;
        std::array<int, 6> values{};
        std::array<bool, 6> present{};
        if (legal) {
            // A line with a layout fault gets no findings about its numbers, since its digits
            // cannot be paired reliably.
            if (const auto fault = layoutFault(lines[first].text, firstNumber, 12)) {
                faults.push_back(*fault);
            } else {
                for (int k = 0; k < 6; ++k) {
                    values[k] = twoDigits(lines[first].text.substr(2 * k));
                    present[k] = true;
                }
                model.combination(values, present, firstNumber, faults);
            }
            // In LEGAL the line ends are faults: the first that is not CR LF, and none at the end.
            const Line::End end = static_cast<Line::End>(lines[first].end);
            // Only the first such line gets a finding; the tally of line ends still counts the
            // others.
            if ((end == Line::LfOnly || end == Line::CrOnly) && !otherEndNamed) {
                otherEndNamed = true;
                Finding finding;
                finding.line = firstNumber;
                finding.kind = FaultKind::LineEnd;
                finding.value = end == Line::LfOnly ? 1 : 2;
                faults.push_back(finding);
            } else if (end == Line::None) {
                Finding finding;
                finding.line = firstNumber;
                finding.kind = FaultKind::MissingFinalLineEnd;
                faults.push_back(finding);
            }
        } else {
            const std::size_t count = std::min<std::size_t>(6, lines.size() - first);
            std::vector<Finding> lineFaults;
            for (std::size_t k = 0; k < count; ++k) {
                if (const auto fault = layoutFault(lines[first + k].text, firstNumber + k, 2, true)) {
                    lineFaults.push_back(*fault);
                } else {
                    const std::string_view text = lines[first + k].text;
                    // A lone "0" passes the layout test and becomes the number 0, which is then
                    // reported as out of range.
                    values[k] = text.size() == 1 ? text[0] - '0' : twoDigits(text);
                    present[k] = true;
                }
            }
            // Called even when lines are faulty or missing, so the numbers that are present are
            // still checked for range and repeats.
            model.combination(values, present, firstNumber, lineFaults);
            if (count < 6) {
                Finding finding;
                finding.line = firstNumber;
                finding.kind = FaultKind::ShortCombination;
                finding.value = static_cast<std::uint8_t>(count);
                // Added last but carrying the first line's number, so the sort puts it after that
                // line's other faults and before those of later lines.
                lineFaults.push_back(finding);
            }
            // Each line's faults in line order; a line's own fault before the combination's.
            std::stable_sort(lineFaults.begin(), lineFaults.end(),
                             [](const Finding& a, const Finding& b) { return a.line < b.line; });
            faults = lineFaults;
        }
        findings.insert(findings.end(), faults.begin(), faults.end());
    }
    // Counts all findings by kind, including those beyond maxFaults.
    for (const Finding& finding : findings) ++out.summary.faults[static_cast<std::size_t>(finding.kind)];
    out.summary.maxFaults = maxFaults;
    // With 10 findings and a limit of 4, four are listed, and only those of severity Fault among
    // the four count as listed faults.
    out.summary.listed = std::min<std::uint64_t>(maxFaults, findings.size());
    for (std::uint64_t i = 0; i < out.summary.listed; ++i)
        out.summary.listedFaults += check::rowOf(findings[i].kind).severity == check::Severity::Fault ? 1 : 0;
    return out;
}

}  // namespace vexaro::fuzz::model
