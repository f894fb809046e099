/*
 * Turns one Statistics into a text report, a JSON object, a whole HTML page or a section of the
 * check's page. writeStatistics picks the writer by style, and the writers draw on the same
 * helpers for the split names, the bands of sums and the unseen numbers, so the forms agree on the
 * figures. The HTML page and the section both end in htmlFigures and differ there only in heading
 * level. JSON objects belong between beginStatisticsJson and endStatisticsJson. Nothing is kept
 * between calls: output goes straight to the stream.
 */
#include "engine/statistics_report.h"

#include <vector>

#include "engine/check/html_report.h"
#include "engine/check/json_report.h"
#include "runtime/input_file.h"
#include "runtime/printable_name.h"

namespace vexaro::engine {

namespace {

constexpr int kSumBand = 10;  // the text and the page group the sums by tens

// The result is still raw: each writer escapes it for its own output, with printableName,
// jsonString or htmlText.
std::string shownName(const std::string& fileName) {
    return fileName == "-" ? runtime::InputFile::kStandardInputName : fileName;
}

// Holds for 0 to 99 only, as each digit is a single character: 7 gives "07", 49 gives "49".
std::string twoDigits(int number) {
    return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// In rising order. Index 0 of frequency is no number, so the search starts at 1. With no valid
// combination all 49 numbers come back.
std::vector<int> unseenNumbers(const Statistics& statistics) {
    std::vector<int> unseen;
    for (int n = 1; n <= kHighestNumber; ++n) {
        if (statistics.frequency[static_cast<std::size_t>(n)] == 0) unseen.push_back(n);
    }
    return unseen;
}

// Only 1 takes the singular, so 0 reads as a plural: "0 pares y 6 impares", but "1 par y 5
// impares".
std::string splitName(int first, const char* one, const char* many, int second, const char* otherOne,
                      const char* otherMany) {
    return std::to_string(first) + " " + (first == 1 ? one : many) + " y " + std::to_string(second) + " " +
           (second == 1 ? otherOne : otherMany);
}

std::string evensName(int evens) {
    return splitName(evens, "par", "pares", kCombinationSize - evens, "impar", "impares");
}

std::string lowsName(int lows) {
    return splitName(lows, "bajo", "bajos", kCombinationSize - lows, "alto", "altos");
}

// The sums by tens: 21-29, 30-39, ..., 270-279.
struct SumBand {
    // Both ends belong to the band.
    int from;
    int to;
    std::uint64_t count;
};

// Bands without combinations stay in the list with a count of 0, so every report shows the same
// rows whatever the file holds.
std::vector<SumBand> sumBands(const Statistics& statistics) {
    std::vector<SumBand> bands;
    for (int from = kLowestSum; from <= kHighestSum;) {
        // The last sum of the ten that from falls in: 21 / 10 + 1 = 3, times 10 less 1 is 29; from
        // 30 it is 39. The cap at kHighestSum keeps the inner loop within bySum if the band width
        // changes.
        const int to = std::min(kHighestSum, (from / kSumBand + 1) * kSumBand - 1);
        std::uint64_t count = 0;
        for (int sum = from; sum <= to; ++sum) count += statistics.bySum[static_cast<std::size_t>(sum)];
        bands.push_back({from, to, count});
        // The loop's only step: starting right after the last band puts each sum in exactly one.
        from = to + 1;
    }
    return bands;
}

// With no combination the lowest, highest and mean are all 0, which would read as real sums, so a
// phrase takes their place.
std::string rangeText(const Statistics& statistics) {
    if (statistics.combinations() == 0) return "ninguna combinación";
    return "de " + std::to_string(statistics.lowestSum()) + " a " + std::to_string(statistics.highestSum()) +
           ", media " + hundredthsText(statistics.meanSumHundredths());
}

void writeText(std::ostream& out, const std::string& fileName, const Statistics& statistics) {
    const std::string name = runtime::printableName(shownName(fileName));
    const std::uint64_t count = statistics.combinations();
    out << name << ": " << count << (count == 1 ? " combinación" : " combinaciones") << " en el formato "
        << formatName(statistics.facts.format) << '\n'
        << "Veces que sale cada número:\n";
    for (int n = 1; n <= kHighestNumber; ++n) {
        // Seven numbers to a row: 1, 8, 15... open one with the smaller indent and 7, 14, 21...
        // close it. As 49 is a multiple of 7, the last row is closed too.
        out << (n % 7 == 1 ? "  " : "   ") << twoDigits(n) << ": "
            << statistics.frequency[static_cast<std::size_t>(n)] << (n % 7 == 0 ? "\n" : "");
    }
    out << kUnseenHeading << ": " << unseenText(statistics) << '\n' << "Pares e impares:\n";
    // From 6 down to 0. The index must be signed, or k >= 0 would hold forever.
    for (int k = kCombinationSize; k >= 0; --k)
        out << "  " << evensName(k) << ": " << statistics.byEvens[static_cast<std::size_t>(k)] << '\n';
    out << "Bajos (1 a 24) y altos (25 a 49):\n";
    for (int k = kCombinationSize; k >= 0; --k)
        out << "  " << lowsName(k) << ": " << statistics.byLows[static_cast<std::size_t>(k)] << '\n';
    out << "Sumas: " << rangeText(statistics) << '\n';
    for (const SumBand& band : sumBands(statistics))
        out << "  " << band.from << " a " << band.to << ": " << band.count << '\n';
    // An empty sentence means there is nothing to tell, and the line is left out.
    const std::string invalid = invalidSentence(statistics.facts.fileName, statistics.facts.tally);
    if (!invalid.empty()) out << name << ": " << runtime::printableName(invalid) << '\n';
}

// Both from and to are included, so to must be below N.
template <std::size_t N>
void jsonArray(std::ostream& out, const std::array<std::uint64_t, N>& values, std::size_t from,
               std::size_t to) {
    out << '[';
    for (std::size_t i = from; i <= to; ++i) out << (i == from ? "" : ",") << values[i];
    out << ']';
}

// Writes the object alone, with no comma before it, unlike statisticsJsonFailure, which is told
// whether it comes first. Separating it from an earlier object is up to the caller.
void writeJson(std::ostream& out, const std::string& fileName, const Statistics& statistics) {
    out << "\n{\"file\":" << check::jsonString(shownName(fileName)) << ",\"format\":\""
        << formatName(statistics.facts.format) << "\",\"combinations\":" << statistics.combinations()
        << ",\"frequency\":";
    // Starting at 1 drops the unused entry, so position 0 of the JSON array is the number 1.
    jsonArray(out, statistics.frequency, 1, kHighestNumber);
    out << ",\"unseen\":[";
    const std::vector<int> unseen = unseenNumbers(statistics);
    for (std::size_t i = 0; i < unseen.size(); ++i) out << (i == 0 ? "" : ",") << unseen[i];
    out << "],\"evens\":";
    // Here the position is the count itself: entry 2 holds the combinations with 2 even numbers.
    // The order rises, while the text and the page go down from 6.
    jsonArray(out, statistics.byEvens, 0, kCombinationSize);
    out << ",\"lows\":";
    jsonArray(out, statistics.byLows, 0, kCombinationSize);
    out << ",\"sums\":{\"lowest\":" << statistics.lowestSum() << ",\"highest\":" << statistics.highestSum()
        << ",\"meanHundredths\":" << statistics.meanSumHundredths() << ",\"counts\":{";
    // Sums with no combination are skipped, so the comma depends on whether an entry was written,
    // not on the sum being the lowest.
    bool first = true;
    for (int sum = kLowestSum; sum <= kHighestSum; ++sum) {
        const std::uint64_t count = statistics.bySum[static_cast<std::size_t>(sum)];
        if (count == 0) continue;
        out << (first ? "" : ",") << '"' << sum << "\":" << count;
        first = false;
    }
    out << "}},\"invalid\":" << statistics.facts.tally.invalid << ",\"firstInvalidLine\":";
    // null rather than a number, so that no reader takes it for the place of a faulty line.
    if (statistics.facts.tally.invalid == 0)
        out << "null";
    else
        out << statistics.facts.tally.firstInvalidLine;
    out << '}';
}

// The class names must match those written below: "n" for the figures, "nunca" for the row of a
// number that never appears.
constexpr const char* kPageStyle =
    "body{font-family:sans-serif;margin:2em;color:#000;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}"
    "table{border-collapse:collapse}th,td{border:1px solid #888;padding:.2em .6em;text-align:left}"
    "td.n{text-align:right}tr.nunca td{font-weight:bold}";

// Title, head and labels go out unescaped: they must be ready HTML, as the fixed texts and numbers
// given here are.
void htmlRows(std::ostream& out, const char* heading, const std::string& title, const char* tableClass,
              const std::string& head, const std::vector<std::pair<std::string, std::uint64_t>>& rows) {
    out << "<" << heading << ">" << title << "</" << heading << ">\n<table class=\"" << tableClass
        << "\">\n<tr><th>" << head << "</th><th>Combinaciones</th></tr>\n";
    for (const auto& [label, count] : rows)
        out << "<tr><td>" << label << "</td><td class=\"n\">" << count << "</td></tr>\n";
    out << "</table>\n";
}

// Everything after the table of the file: the page's own, and the section of the check's page.
void htmlFigures(std::ostream& out, const char* heading, const Statistics& statistics) {
    const std::string invalid = invalidSentence(statistics.facts.fileName, statistics.facts.tally);
    if (!invalid.empty()) out << "<p>" << check::htmlText(invalid) << "</p>\n";
    out << "<" << heading << ">Veces que sale cada número</" << heading
        << ">\n<table class=\"frecuencias\">\n<tr><th>Número</th><th>Veces</th></tr>\n";
    for (int n = 1; n <= kHighestNumber; ++n) {
        const std::uint64_t count = statistics.frequency[static_cast<std::size_t>(n)];
        out << "<tr" << (count == 0 ? " class=\"nunca\"" : "") << "><td class=\"n\">" << twoDigits(n)
            << "</td><td class=\"n\">" << count << "</td></tr>\n";
    }
    out << "</table>\n";
    // One list serves the three tables, so it is cleared before each refill; otherwise the rows of
    // the previous table would show again.
    std::vector<std::pair<std::string, std::uint64_t>> rows;
    for (int k = kCombinationSize; k >= 0; --k)
        rows.emplace_back(evensName(k), statistics.byEvens[static_cast<std::size_t>(k)]);
    htmlRows(out, heading, "Pares e impares", "pares", "Reparto", rows);
    rows.clear();
    for (int k = kCombinationSize; k >= 0; --k)
        rows.emplace_back(lowsName(k), statistics.byLows[static_cast<std::size_t>(k)]);
    htmlRows(out, heading, "Bajos (1 a 24) y altos (25 a 49)", "bajos", "Reparto", rows);
    rows.clear();
    for (const SumBand& band : sumBands(statistics))
        rows.emplace_back(std::to_string(band.from) + " a " + std::to_string(band.to), band.count);
    out << "<p>Sumas: " << rangeText(statistics) << ".</p>\n";
    htmlRows(out, heading, "Sumas", "sumas", "Suma", rows);
}

void writeHtml(std::ostream& out, const std::string& fileName, const Statistics& statistics) {
    // Escaped once here, then used in the title, the heading and the table.
    const std::string name = check::htmlText(shownName(fileName));
    out << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>Estadísticas de "
        << name << "</title>\n<style>" << kPageStyle << "</style>\n</head>\n<body>\n<h1>Estadísticas de "
        << name << "</h1>\n<table class=\"archivo\">\n<tr><th>Archivo</th><td>" << name
        << "</td></tr>\n<tr><th>Formato</th><td>" << formatName(statistics.facts.format)
        << "</td></tr>\n<tr><th>Combinaciones</th><td class=\"n\">" << statistics.combinations()
        << "</td></tr>\n<tr><th>" << kUnseenHeading << "</th><td>" << unseenText(statistics)
        << "</td></tr>\n</table>\n";
    // One level below the page's h1; the section passes h3 because its own heading is an h2.
    htmlFigures(out, "h2", statistics);
    out << "</body>\n</html>\n";
}

}  // namespace

std::string unseenText(const Statistics& statistics) {
    const std::vector<int> unseen = unseenNumbers(statistics);
    if (unseen.empty()) return "ninguno";
    std::string text;
    // The space goes before each number but the first, so none is left at the end.
    for (std::size_t i = 0; i < unseen.size(); ++i) {
        if (i > 0) text += ' ';
        text += twoDigits(unseen[i]);
    }
    return text;
}

// For Json this gives one object, not a whole document.
void writeStatistics(ReportStyle style, std::ostream& out, const std::string& fileName,
                     const Statistics& statistics) {
    switch (style) {
        case ReportStyle::Text:
            return writeText(out, fileName, statistics);
        case ReportStyle::Json:
            return writeJson(out, fileName, statistics);
        case ReportStyle::Html:
            return writeHtml(out, fileName, statistics);
    }
}

void writeStatisticsSection(std::ostream& out, const Statistics& statistics) {
    out << "<h2>Estadísticas</h2>\n<table class=\"estadisticas\">\n<tr><th>Combinaciones válidas</th><td "
           "class=\"n\">"
        << statistics.combinations() << "</td></tr>\n<tr><th>" << kUnseenHeading << "</th><td>"
        << unseenText(statistics) << "</td></tr>\n</table>\n";
    htmlFigures(out, "h3", statistics);
}

void beginStatisticsJson(std::ostream& out) {
    out << "{\"files\":[";
}

void statisticsJsonFailure(std::ostream& out, const std::string& fileName, const std::string& message,
                           bool first) {
    out << (first ? "" : ",") << "\n{\"file\":" << check::jsonString(shownName(fileName))
        << ",\"error\":" << check::jsonString(message) << '}';
}

// Closes the array and the outer object; with no objects between, the result is still valid JSON.
void endStatisticsJson(std::ostream& out) {
    out << "\n]}\n";
}

std::string hundredthsText(std::uint64_t hundredths) {
    // The cents need their leading zero: 15005 gives 150 and 5, written "150,05", where "150,5"
    // would be another value.
    const std::uint64_t cents = hundredths % 100;
    return std::to_string(hundredths / 100) + "," + (cents < 10 ? "0" : "") + std::to_string(cents);
}

}  // namespace vexaro::engine
