/*
 * Builds an HTML page in Spanish about a checked file, in three stages over one output stream.
 * begin writes the head and title and clears what an earlier page gathered; finding turns faults
 * into table rows in a buffer and sets warnings aside; end puts the verdict, which needs the final
 * totals, ahead of both and closes the page. fail closes it instead when the check breaks off,
 * with open_ telling it whether a head is already out. File names, line text and messages pass
 * through htmlText on their way to the page.
 */
#include "engine/check/html_report.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/check/check_texts.h"
#include "engine/check/utf8_text.h"
#include "runtime/file_status.h"
#include "runtime/printable_name.h"

namespace vexaro::check {

namespace {

// Printed on paper as on screen: plain black on white, the tables ruled.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:2em;color:#000;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.5em}"
    "table{border-collapse:collapse}th,td{border:1px solid #888;padding:.2em .6em;text-align:left}"
    "td.n{text-align:right}tr.fallo td.k{font-weight:bold}td.t code{white-space:pre}"
    "p.veredicto{font-size:1.2em;font-weight:bold;padding:.4em .6em;border:2px solid #000}";

// The word serves twice: row writes it as the CSS class that kStyle selects on (tr.fallo), and end
// prints it beside the counts by kind. Changing it here means changing the style too.
std::string severityName(Severity severity) {
    return severity == Severity::Fault ? "fallo" : "aviso";
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// Fills the facts as far as they can be had: anything but a regular file leaves both unknown, and
// a time that cannot be converted leaves the size alone. end tests sized and modified separately
// for that reason.
FileFacts factsOf(const std::string& fileName) {
    FileFacts facts;
    const runtime::FileStatus status = runtime::fileStatus(fileName);
    if (status.kind != runtime::FileKind::Regular) return facts;
    facts.sized = true;
    facts.size = status.size;
    // Integer division drops the fraction of a second: 1999999999 ns becomes 1 s.
    const std::time_t seconds = static_cast<std::time_t>(status.writtenNanoseconds / 1000000000);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &seconds) != 0) return facts;
#else
    if (localtime_r(&seconds, &local) == nullptr) return facts;
#endif
    // std::tm counts years from 1900 and months from 0, so tm_year 126 with tm_mon 11 gives
    // "2026-12".
    facts.modified = std::to_string(local.tm_year + 1900) + "-" + twoDigits(local.tm_mon + 1) + "-" +
                     twoDigits(local.tm_mday) + " " + twoDigits(local.tm_hour) + ":" +
                     twoDigits(local.tm_min);
    return facts;
}

// Works through the text one character at a time: ASCII is escaped where HTML needs it, a valid
// UTF-8 sequence is kept whole, and any other byte is converted on its own. The single quote is
// left as it is, so the result suits element text and double-quoted attributes, not single-quoted
// ones.
std::string htmlText(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '&':
                    html += "&amp;";
                    break;
                case '<':
                    html += "&lt;";
                    break;
                case '>':
                    html += "&gt;";
                    break;
                case '"':
                    html += "&quot;";
                    break;
                default:
                    // Control characters of a file name are shown, not obeyed.
                    if (c < 0x20 || c == 0x7F)
                        html += "&#x" + std::string(1, "0123456789ABCDEF"[c >> 4]) +
                                "0123456789ABCDEF"[c & 15] + ";";
                    else
                        html += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A length of 0 means that no valid sequence starts here, which sends the byte to the
        // Latin-1 branch.
        const std::size_t length = utf8Length(text, i);
        char32_t point = 0;
        // Both decoders have to agree on the length before point is used; when they differ, the
        // sequence is copied like an ordinary character.
        if (length > 0 && runtime::decodeCharacter(text.substr(i), point) == length &&
            runtime::isShownEscaped(point)) {
            // Shown as the CLI and the window show it (\342\200\213): a browser would draw nothing.
            html += runtime::printableName(text.substr(i, length));
            i += length;
        } else if (length > 0) {
            html.append(text, i, length);
            i += length;
        } else {
            // Latin-1 codes equal the Unicode code points, so the byte becomes a two-byte
            // sequence: 0xE9 gives 0xC3 0xA9. Moving on by a single byte lets the next one be
            // judged afresh.
            html += static_cast<char>(0xC0 | (c >> 6));
            html += static_cast<char>(0x80 | (c & 0x3F));
            ++i;
        }
    }
    return html;
}

// The heading is copied because row and end need its format and file name later. section_ is left
// alone, since a section may be added at any time before end.
void HtmlReport::begin(const FileHeading& heading) {
    heading_ = heading;
    open_ = true;
    faults_.str({});
    warnings_.clear();
    listedFaults_ = 0;
    const std::string name = htmlText(heading.fileName);
    out_ << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>Informe de "
         << name << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>Informe de " << name
         << "</h1>\n";
}

// One row of a table of findings: the line, its text as the window shows names, what is wrong, and
// what to do about it.
void HtmlReport::row(std::ostream& out, const Finding& finding) const {
    const FaultKindRow& kind = rowOf(finding.kind);
    // The length is passed explicitly because Finding::setText adds no terminator: a line of 24
    // characters or more fills the array completely.
    std::string text = runtime::printableName(std::string_view(finding.text, finding.textLength));
    // A line of 30 characters shows its first 24 and then this mark.
    if (finding.textCut) text += "…";
    out << "<tr class=\"" << severityName(kind.severity) << "\"><td class=\"n\">" << finding.line
        << "</td><td class=\"t\"><code>" << htmlText(text) << "</code></td><td class=\"k\">"
        << htmlText(texts::findingText(heading_.format, finding)) << "</td><td>" << htmlText(kind.hint)
        << "</td></tr>\n";
}

// Needs begin first, as row words the finding by the heading's format. No limit is applied here,
// so both stores grow with whatever the caller passes on.
void HtmlReport::finding(const Finding& finding) {
    // Faults first: the warnings wait for the faults' table to end.
    if (rowOf(finding.kind).severity == Severity::Fault) {
        ++listedFaults_;
        row(faults_, finding);
    } else {
        warnings_.push_back(finding);
    }
}

// The tables show the findings received, while the counts come from the summary; the "sin listar"
// sentences account for the difference. Clearing open_ at the end marks the page as closed for a
// later fail.
void HtmlReport::end(const CheckSummary& summary) {
    // Faults alone decide the verdict: with 0 faults and 3 warnings the page still says "Apto para
    // enviar".
    const std::uint64_t faults = summary.rejectingCount();
    const std::uint64_t warnings = summary.warningCount();
    // The verdict in one sentence, before anything else.
    out_ << "<p class=\"veredicto " << (faults > 0 ? "fallo" : "apto") << "\">"
         << (faults > 0 ? "Este archivo no se puede enviar: " + std::to_string(faults) +
                              (faults == 1 ? " fallo" : " fallos")
                        : std::string("Apto para enviar"))
         << "</p>\n";
    out_ << "<table class=\"archivo\">\n<tr><th>Archivo</th><td>" << htmlText(heading_.fileName)
         << "</td></tr>\n";
    // sized is tested rather than the size, so an empty file still gets its row with 0 bytes.
    if (facts_.sized) out_ << "<tr><th>Tamaño</th><td>" << facts_.size << " bytes</td></tr>\n";
    if (!facts_.modified.empty()) out_ << "<tr><th>Fecha</th><td>" << facts_.modified << "</td></tr>\n";
    out_ << "<tr><th>Formato</th><td>" << htmlText(texts::formatLine(heading_)) << "</td></tr>\n</table>\n";

    // Shared by both tables; the four headings must keep the order of the cells that row writes.
    const char* kColumns =
        "<tr><th>Línea</th><th>Texto de la línea</th><th>Qué ocurre</th><th>Qué hacer</th></tr>\n";
    if (listedFaults_ > 0)
        out_ << "<h2>Fallos</h2>\n<table class=\"fallos\">\n" << kColumns << faults_.str() << "</table>\n";
    const std::uint64_t unlistedFaults = texts::unlistedFaults(summary);
    if (unlistedFaults > 0)
        out_ << "<p>" << unlistedFaults << (unlistedFaults == 1 ? " fallo más" : " fallos más")
             << " sin listar.</p>\n";
    if (!warnings_.empty()) {
        out_ << "<h2>Avisos</h2>\n<table class=\"avisos\">\n" << kColumns;
        // Warnings can go straight to the page now, because the faults' table is already closed.
        for (const Finding& finding : warnings_) row(out_, finding);
        out_ << "</table>\n";
    }
    const std::uint64_t unlistedWarnings = texts::unlistedWarnings(summary);
    if (unlistedWarnings > 0)
        out_ << "<p>" << unlistedWarnings << (unlistedWarnings == 1 ? " aviso más" : " avisos más")
             << " sin listar.</p>\n";
    // Kept in a variable because the summary table below also gives their number.
    const std::vector<texts::Note> notes = texts::notes(summary, heading_.format);
    if (!notes.empty()) {
        out_ << "<h2>Notas</h2>\n<table class=\"notas\">\n<tr><th>Línea</th><th>Nota</th></tr>\n";
        for (const texts::Note& note : notes) {
            out_ << "<tr><td class=\"n\">" << (note.line == 0 ? std::string() : std::to_string(note.line))
                 << "</td><td>" << htmlText(note.text) << "</td></tr>\n";
        }
        out_ << "</table>\n";
    }
    // The same totals as the summary line below it and the other reports.
    const CombinationTally& combinations = summary.combinations;
    out_ << "<h2>Resumen</h2>\n<table class=\"resumen\">\n<tr><th>Combinaciones leídas</th><td class=\"n\">"
         << combinations.read << "</td></tr>\n<tr><th>Combinaciones sin fallos</th><td class=\"n\">"
         << combinations.withoutFault << "</td></tr>\n<tr><th>Fallos</th><td class=\"n\">" << faults
         << "</td></tr>\n<tr><th>Avisos</th><td class=\"n\">" << warnings
         << "</td></tr>\n<tr><th>Notas</th><td class=\"n\">" << notes.size() << "</td></tr>\n";
    // Going through the kinds once per severity puts the fault kinds ahead of the warning kinds
    // while keeping the order of kFaultKinds within each group. Kinds that did not occur get no
    // row.
    for (const Severity severity : {Severity::Fault, Severity::Warning}) {
        for (std::size_t kind = 0; kind < kFaultKindCount; ++kind) {
            const FaultKindRow& kindRow = kFaultKinds[kind];
            if (summary.faults[kind] == 0 || kindRow.severity != severity) continue;
            out_ << "<tr><th>" << htmlText(summary.faults[kind] == 1 ? kindRow.one : kindRow.many) << " ("
                 << severityName(kindRow.severity) << ")</th><td class=\"n\">" << summary.faults[kind]
                 << "</td></tr>\n";
        }
    }
    out_ << "</table>\n<p>" << htmlText(texts::summaryText(summary)) << "</p>\n";
    // std::exchange empties the member before the call, so the section appears on one page and a
    // later end does not repeat it. The test matters because calling an empty std::function
    // throws. The section writes directly to the stream and must escape its own text.
    if (section_) std::exchange(section_, nullptr)(out_);
    out_ << "</body>\n</html>\n";
    open_ = false;
}

// With a page open, the head from begin is already out and the message follows it; otherwise a
// minimal head without the style comes first. Findings gathered so far stay in their buffers and
// do not reach the page.
void HtmlReport::fail(const std::string& fileName, const std::string& message) {
    if (!open_) {
        out_ << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>Informe de "
             << htmlText(fileName) << "</title>\n</head>\n<body>\n";
    }
    out_ << "<p class=\"error\">" << htmlText(message) << "</p>\n</body>\n</html>\n";
    open_ = false;
}

}  // namespace vexaro::check
