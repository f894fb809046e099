/*
 * Turns the results of a draw check into text, JSON or HTML through three classes behind the
 * DrawReport calls. For each file the calls run begin, then hit for the lines found, then end or
 * fail; finish follows the last file, and of the three only JSON writes anything there. Text
 * gathers its hit lines in a large buffer, JSON streams them and opens a file's object late, and
 * HTML holds them back because the counts given to end stand above them. Labels, JSON keys and
 * counts are all indexed by the value of HitClass, so their orders must stay the same.
 */
#include "engine/draw_report.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "engine/check/html_report.h"
#include "engine/check/json_report.h"
#include "runtime/input_file.h"
#include "runtime/printable_name.h"

namespace vexaro::engine {

namespace {

// The keys of the counts in JSON, by HitClass.
constexpr const char* kJsonKeys[kHitClasses] = {"6", "5+C", "5", "4", "3"};

// Only a name that is exactly "-" is replaced; one such as "-a.txt" is shown as it stands.
std::string shownName(const std::string& fileName) {
    return fileName == "-" ? runtime::InputFile::kStandardInputName : fileName;
}

// One line of four hits and two of three give "0 con 6 aciertos, 0 con 5 aciertos y el
// complementario, 0 con 5 aciertos, 1 con 4 aciertos, 2 con 3 aciertos": empty classes are named
// too.
std::string countsText(const DrawTally& tally) {
    std::string text;
    for (int k = 0; k < kHitClasses; ++k) {
        text += (k == 0 ? "" : ", ") + std::to_string(tally.counts[static_cast<std::size_t>(k)]) + " con " +
                hitClassName(static_cast<HitClass>(k));
    }
    return text;
}

std::string combinationsCounted(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " combinación" : " combinaciones");
}

// Headings and summaries go straight to out_ while hit lines wait in pending_, so pending_ must be
// flushed before a summary or the lines would come out after it. begin sizes the buffer and has to
// run before the first hit, which writes without checking for room.
class TextDrawReport : public DrawReport {
  public:
    explicit TextDrawReport(std::ostream& out) : out_(out) {
        for (int k = 0; k < kHitClasses; ++k)
            classEnds_[static_cast<std::size_t>(k)] =
                paddedText(": " + hitClassName(static_cast<HitClass>(k)) + '\n');
    }

    void begin(const std::string& fileName, const Draw& draw) override {
        name_ = runtime::printableName(shownName(fileName));
        out_ << name_ << ": sorteo " << drawText(draw) << '\n';
        flushPending();
        lineStart_ = paddedText(name_ + ':');
        // The room one line may touch, padding included. For "a.txt:" the start takes 16 bytes, so
        // this is 16 + 20 + 2 + 18 + 64 = 120; the 2 covers the colon and the spare fourth byte of
        // the last number. A longer class name or a new piece of the line must be added here.
        const std::size_t longestLine = lineStart_.size() + kLongestNumber + 2 + kCombinationText + kEndRoom;
        pending_.resize(kPendingLimit + longestLine);
    }
    // A full-space file has a quarter of a million such lines: each is written into one large
    // buffer in place, which goes out in large pieces.
    void hit(const DrawHit& hit) override {
        // used_ is below kPendingLimit at this point, since the line that reaches the limit also
        // flushes, so a whole longest line still fits.
        char* at = pending_.data() + used_;
        copyPadded(at, lineStart_);
        at = lineNumberText(at, hit.line);
        *at++ = ':';
        for (int k = 0; k < kCombinationSize; ++k) {
            std::memcpy(at, kNumberTexts.of[hit.combination.numbers[k]], sizeof kNumberTexts.of[0]);
            at += 3;
        }
        // The colon that starts the ending overwrites the last number's spare byte. HitClass::None
        // has no entry in classEnds_, so a line of that class must not be passed in.
        copyPadded(at, classEnds_[static_cast<std::size_t>(hit.hitClass)]);
        used_ = static_cast<std::size_t>(at - pending_.data());
        // Tested after the line is complete, so a flush sends whole lines only.
        if (used_ >= kPendingLimit) flushPending();
    }
    void end(const DrawTally& tally) override {
        // The last lines are usually short of the limit and still waiting; they must go out before
        // the summary.
        flushPending();
        const std::uint64_t valid = tally.facts.tally.valid;
        out_ << name_ << ": " << combinationsCounted(valid)
             << (valid == 1 ? " comprobada: " : " comprobadas: ") << countsText(tally) << '\n';
        // The sentence carries the file name as given, so it goes through printableName as a
        // whole; name_ already has.
        const std::string invalid = invalidSentence(tally.facts.fileName, tally.facts.tally);
        if (!invalid.empty()) out_ << name_ << ": " << runtime::printableName(invalid) << '\n';
    }
    // Writes out the hits found before the failure. The message itself is not part of this
    // report's output.
    void fail(const std::string&, const std::string&) override { flushPending(); }

  private:
    static constexpr std::size_t kPendingLimit = std::size_t{64} * 1024;
    static constexpr std::size_t kLongestNumber = 20;  // digits of a 64-bit line number
    static constexpr std::size_t kCombinationText =
        std::size_t{3} * kCombinationSize;  // " 03 11 19 27 38 45"
    // paddedText rounds up to this size and copyPadded moves this many bytes at a time, so both
    // depend on the one value.
    static constexpr std::size_t kPiece = 16;
    // The longest ending has 33 characters and pads to 48 bytes, which fits in 64.
    static constexpr std::size_t kEndRoom = 64;  // ": 5 aciertos y el complementario\n", padded
    static constexpr const char* kTwoDigits =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "505152535455565758596061626364656667686970717273747576777879808182838485868788899091929394959697989"
        "9";
    // " 03" for each value of a byte, its number modulo 100 (as it was read from two digits), in four
    // bytes: one load and one store each, the fourth byte overwritten by what follows.
    struct NumberTexts {
        char of[256][4];
    };
    static constexpr NumberTexts kNumberTexts = [] {
        NumberTexts texts{};
        for (std::size_t n = 0; n < 256; ++n) {
            texts.of[n][0] = ' ';
            // Number n has its two digits at 2 * n in kTwoDigits: 38 starts at 76. The fourth byte
            // stays zero.
            texts.of[n][1] = kTwoDigits[2 * (n % 100)];
            texts.of[n][2] = kTwoDigits[2 * (n % 100) + 1];
        }
        return texts;
    }();

    // A text and its length, its bytes padded to whole pieces, copied a whole piece at a time: no call
    // for a copy of a length known only when it runs.
    struct PaddedText {
        std::vector<char> bytes;
        std::size_t length = 0;
        std::size_t size() const { return bytes.size(); }
    };
    static PaddedText paddedText(const std::string& text) {
        PaddedText padded;
        padded.length = text.size();
        // Rounds up to whole pieces: 6 characters take 16 bytes and 17 take 32. An empty text
        // takes none.
        padded.bytes.assign((text.size() + kPiece - 1) / kPiece * kPiece, '\0');
        std::copy(text.begin(), text.end(), padded.bytes.begin());
        return padded;
    }
    // Writes all of bytes but moves `at` by the text's own length, so the padding lies beyond `at`
    // and the next write covers it. The target needs room for size(), not just for length.
    static void copyPadded(char*& at, const PaddedText& text) {
        for (std::size_t i = 0; i < text.bytes.size(); i += kPiece)
            std::memcpy(at + i, text.bytes.data() + i, kPiece);
        at += text.length;
    }

    // The line number's digits at `at`; where they end. One below a hundred million (a file of fewer
    // lines) is made of its four pairs of digits and its length, its eight bytes written at once: a
    // few steps where std::to_chars counts the digits one pair at a time first, and writes them so.
    static char* lineNumberText(char* at, std::uint64_t line) {
        constexpr std::uint64_t kEightDigits = 100'000'000;
        // Twenty digits hold the largest 64-bit value, so to_chars cannot run out of room here.
        if (line >= kEightDigits) return std::to_chars(at, at + kLongestNumber, line).ptr;
        const auto value = static_cast<std::uint32_t>(line);
        const std::uint32_t pairs[] = {value / 1'000'000, value / 10'000 % 100, value / 100 % 100,
                                       value % 100};
        std::uint64_t digits = 0;  // the first digit in the lowest byte
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint16_t pair = 0;
            std::memcpy(&pair, kTwoDigits + 2 * std::ptrdiff_t{pairs[k]}, sizeof pair);
            // Each pair moves up by two bytes, so the first pair stays lowest and is the first one
            // in memory when the eight bytes are stored.
            digits |= std::uint64_t{pair} << 16 * k;
        }
        unsigned length = 1;
        for (std::uint32_t power = 10; power < kEightDigits; power *= 10) length += value >= power ? 1 : 0;
        // The leading zeros go.
        static_assert(std::endian::native == std::endian::little, "the first digit in the lowest byte");
        // For 1234 this drops 8 * (8 - 4) = 32 bits, the four leading zeros, and "1234" moves to
        // the front.
        digits >>= 8 * (8 - length);
        // Writes eight bytes whatever the length; those past the digits are zeros that the rest of
        // the line overwrites.
        std::memcpy(at, &digits, sizeof digits);
        return at + length;
    }

    void flushPending() {
        out_.write(pending_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

    std::ostream& out_;
    std::string name_;
    PaddedText lineStart_;  // "NAME:"
    std::vector<char> pending_;
    std::size_t used_ = 0;
    std::array<PaddedText, kHitClasses> classEnds_;  // ": 3 aciertos\n", made once, not for every line
};

// Writes one document for all files: the constructor opens the array and finish closes it, so
// without finish the output is not valid JSON. open_ tells whether the current file's object is
// still waiting for its end, and files_ decides whether a comma goes before the next one.
class JsonDrawReport : public DrawReport {
  public:
    explicit JsonDrawReport(std::ostream& out) : out_(out) { out_ << "{\"files\":["; }

    // The object is opened by its first hit or its end, so that a file that cannot be opened gets
    // an object of its own.
    void begin(const std::string& fileName, const Draw& draw) override {
        name_ = shownName(fileName);
        // Kept because the object is opened later, from hit or end, which are not given the draw.
        draw_ = draw;
        open_ = false;
    }
    void hit(const DrawHit& hit) override {
        open();
        out_ << (firstHit_ ? "" : ",") << "\n{\"line\":" << hit.line << ",\"combination\":[";
        for (int k = 0; k < kCombinationSize; ++k)
            out_ << (k == 0 ? "" : ",") << int{hit.combination.numbers[k]};
        // The flag beside the count sets five hits with the complementary apart from plain five.
        out_ << "],\"hits\":" << hitsOf(hit.hitClass)
             << ",\"complementary\":" << (hit.hitClass == HitClass::FivePlusComplementary ? "true" : "false")
             << '}';
        firstHit_ = false;
    }
    void end(const DrawTally& tally) override {
        // A file with no hits has no object yet; opening it here gives it an empty "hits" list.
        open();
        out_ << "],\"format\":\"" << formatName(tally.facts.format)
             << "\",\"combinations\":" << tally.facts.tally.valid << ",\"counts\":{";
        for (int k = 0; k < kHitClasses; ++k)
            out_ << (k == 0 ? "" : ",") << '"' << kJsonKeys[k]
                 << "\":" << tally.counts[static_cast<std::size_t>(k)];
        out_ << "},\"invalid\":" << tally.facts.tally.invalid << ",\"firstInvalidLine\":";
        // With nothing invalid there is no first line to name, so the value is null and not a
        // number.
        if (tally.facts.tally.invalid == 0)
            out_ << "null";
        else
            out_ << tally.facts.tally.firstInvalidLine;
        out_ << '}';
        open_ = false;
    }
    // A failure part-way leaves the hits listed so far in the object, beside the error.
    void fail(const std::string& fileName, const std::string& message) override {
        // An open object is still inside its "hits" array, so the array is closed before the error
        // is added. Otherwise a new object is written with just the file and the error, without
        // the draw.
        if (open_)
            out_ << "],\"error\":" << check::jsonString(message) << '}';
        else
            out_ << (files_++ == 0 ? "" : ",") << "\n{\"file\":" << check::jsonString(shownName(fileName))
                 << ",\"error\":" << check::jsonString(message) << '}';
        open_ = false;
    }
    void finish() override { out_ << "\n]}\n"; }

  private:
    // Does nothing when the object is already open, so hit can call it for each line. It leaves
    // the "hits" array open for end or fail to close.
    void open() {
        if (open_) return;
        open_ = true;
        firstHit_ = true;
        out_ << (files_++ == 0 ? "" : ",") << "\n{\"file\":" << check::jsonString(name_) << ",\"draw\":[";
        // The numbers are of type uint8_t, which a stream prints as characters: without int, 38
        // would come out as "&".
        for (int k = 0; k < kCombinationSize; ++k)
            out_ << (k == 0 ? "" : ",") << int{draw_.numbers[static_cast<std::size_t>(k)]};
        out_ << "],\"complementary\":";
        if (draw_.complementary)
            out_ << int{*draw_.complementary};
        else
            out_ << "null";
        out_ << ",\"hits\":[";
    }

    std::ostream& out_;
    std::string name_;
    Draw draw_;
    std::size_t files_ = 0;
    bool open_ = false;
    bool firstHit_ = true;
};

constexpr const char* kPageStyle =
    "body{font-family:sans-serif;margin:2em;color:#000;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}"
    "table{border-collapse:collapse}th,td{border:1px solid #888;padding:.2em .6em;text-align:left}"
    "td.n{text-align:right}tr.premio td{font-weight:bold}";

// Nothing is written until end or fail, each of which writes a complete page. name_ is already
// escaped for HTML and must not be escaped again.
class HtmlDrawReport : public DrawReport {
  public:
    explicit HtmlDrawReport(std::ostream& out) : out_(out) {}

    void begin(const std::string& fileName, const Draw& draw) override {
        name_ = check::htmlText(shownName(fileName));
        draw_ = draw;
        hits_.clear();
        unlisted_ = 0;
    }
    void hit(const DrawHit& hit) override {
        // Bounds the memory a file with many hits can take: of 10,003 hits, 10,000 are kept and 3
        // only counted. The summary is not affected, as its counts come from the tally.
        if (hits_.size() < kDrawPageListed)
            hits_.push_back(hit);
        else
            ++unlisted_;
    }
    void end(const DrawTally& tally) override {
        head();
        out_ << "<tr><th>Formato</th><td>" << formatName(tally.facts.format) << "</td></tr>\n"
             << "<tr><th>Sorteo</th><td>" << drawText(draw_) << "</td></tr>\n</table>\n"
             << "<h2>Resumen</h2>\n<table class=\"resumen\">\n<tr><th>Combinaciones comprobadas</th><td "
                "class=\"n\">"
             << tally.facts.tally.valid << "</td></tr>\n";
        for (int k = 0; k < kHitClasses; ++k) {
            out_ << "<tr><th>" << hitClassName(static_cast<HitClass>(k)) << "</th><td class=\"n\">"
                 << tally.counts[static_cast<std::size_t>(k)] << "</td></tr>\n";
        }
        out_ << "</table>\n";
        const std::string invalid = invalidSentence(tally.facts.fileName, tally.facts.tally);
        if (!invalid.empty()) out_ << "<p>" << check::htmlText(invalid) << "</p>\n";
        if (!hits_.empty()) {
            out_ << "<h2>Combinaciones con 3 aciertos o más</h2>\n<table class=\"aciertos\">\n"
                    "<tr><th>Línea</th><th>Combinación</th><th>Aciertos</th></tr>\n";
            for (const DrawHit& hit : hits_) {
                // Four hits or more get the class that kPageStyle shows in bold.
                out_ << "<tr" << (hit.hitClass == HitClass::Three ? "" : " class=\"premio\"")
                     << "><td class=\"n\">" << hit.line << "</td><td>" << combinationText(hit.combination)
                     << "</td><td>" << hitClassName(hit.hitClass) << "</td></tr>\n";
            }
            out_ << "</table>\n";
        }
        if (unlisted_ > 0)
            out_ << "<p>" << unlisted_ << (unlisted_ == 1 ? " línea más" : " líneas más")
                 << " con 3 aciertos o más sin listar.</p>\n";
        out_ << "</body>\n</html>\n";
    }
    void fail(const std::string& fileName, const std::string& message) override {
        // Set here as well, so that the page has its name even when begin was not called.
        name_ = check::htmlText(shownName(fileName));
        head();
        out_ << "</table>\n<p class=\"error\">" << check::htmlText(message) << "</p>\n</body>\n</html>\n";
    }

  private:
    // Leaves the "archivo" table open: end adds its rows before closing it, and fail closes it at
    // once.
    void head() {
        out_ << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>Sorteo en "
             << name_ << "</title>\n<style>" << kPageStyle << "</style>\n</head>\n<body>\n<h1>Sorteo en "
             << name_ << "</h1>\n<table class=\"archivo\">\n<tr><th>Archivo</th><td>" << name_
             << "</td></tr>\n";
    }

    std::ostream& out_;
    std::string name_;
    Draw draw_;
    std::vector<DrawHit> hits_;
    std::uint64_t unlisted_ = 0;
};

}  // namespace

// The report keeps a reference to out, which must outlive it.
std::unique_ptr<DrawReport> makeDrawReport(ReportStyle style, std::ostream& out) {
    switch (style) {
        case ReportStyle::Json:
            return std::make_unique<JsonDrawReport>(out);
        case ReportStyle::Html:
            return std::make_unique<HtmlDrawReport>(out);
        case ReportStyle::Text:
            break;
    }
    return std::make_unique<TextDrawReport>(out);
}

std::string invalidSentence(const std::string& fileName, const ReadTally& tally) {
    if (tally.invalid == 0) return {};
    const bool one = tally.invalid == 1;
    // Singular and plural differ in three places: one gives "1 combinación no es válida y se ha
    // pasado", two give "2 combinaciones no son válidas y se han pasado".
    return std::to_string(tally.invalid) +
           (one ? " combinación no es válida" : " combinaciones no son válidas") + " y se ha" +
           (one ? "" : "n") + " pasado por alto; la primera, en la línea " +
           std::to_string(tally.firstInvalidLine) + ". «vexaro-cli check " +
           (!fileName.empty() && fileName.front() == '-' ? "-- " : "") + fileName + "» muestra sus fallos.";
}

}  // namespace vexaro::engine
