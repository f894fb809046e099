/*
 * Carries out the window's actions on the file chosen in its list: corrected copy, LEGAL import,
 * split, draw check and statistics. Each asks chosen() for the name and stops if it is empty, lets
 * the engine do the work, then refreshes the list and reports in labels 2 and 3. The two that make
 * a page build it in memory, commit it and only then open it. Exceptions are not caught here, so a
 * failure skips the captions that would have told of success.
 */
#include "engine/file_actions.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "engine/check/source_verdict.h"
#include "engine/corrected_copy.h"
#include "engine/draw_report.h"
#include "engine/loose_import.h"
#include "engine/remedy_offer.h"
#include "engine/source_texts.h"
#include "engine/split_file.h"
#include "engine/statistics_report.h"
#include "engine/texts.h"
#include "runtime/message_box.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"

namespace vexaro::engine {

namespace {

// The boxes are titled as the failures' are.
constexpr std::string_view kTitle = texts::kFailureTitle;

// If write throws, commit is not reached.
void writeWhole(runtime::OutputFile& output, const std::string& bytes) {
    output.write(bytes);
    output.commit();
}

// Pieces joined with nothing between them.
std::string joined(std::initializer_list<std::string_view> pieces) {
    // The pieces are only views, but temporaries such as std::to_string's last until the full call
    // ends, and by then their text has been copied.
    std::string text;
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
}

std::string combinations(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " combinación" : " combinaciones");
}

}  // namespace

// The ending is added, not exchanged, so "a.txt" and "a.csv" get pages of different names.
std::string drawPageName(const std::string& fileName) {
    return fileName + ".sorteo.html";
}

std::string statisticsPageName(const std::string& fileName) {
    return fileName + ".estadisticas.html";
}

// An empty result means that the user has already been told to choose a file, so callers just
// return.
std::string FileActions::chosen() {
    std::string name = window_.chosenFileName();
    if (name.empty())
        window_.messageBox().show("Elija antes un archivo en la lista.",
                                  runtime::MessageBoxStyle::kInformation, kTitle);
    return name;
}

// Call it after the page is committed, so that the refreshed list and the opener find the finished
// file. Without an opener the page is only saved.
void FileActions::openPage(const std::string& pageName) {
    window_.refreshFileList();
    if (opener_ != nullptr) opener_->openDocument(pageName);
}

void FileActions::saveCorrectedCopy() {
    const std::string fileName = chosen();
    if (fileName.empty()) return;
    const CorrectionResult result = writeCorrectedCopy(fileName, CorrectionOptions{});
    window_.refreshFileList();
    window_.setLabel2Caption(joined(
        {" Copia corregida de ", fileName, " en ", result.copyName, " con ", combinations(result.kept)}));
    // setAsideName is used only when something was set aside.
    window_.setLabel3Caption(
        result.setAside == 0
            ? std::string(" Ninguna combinación apartada")
            : joined({" ", combinations(result.setAside), " con fallos ",
                      result.setAside == 1 ? "apartada" : "apartadas", " en ", result.setAsideName}));
}

void FileActions::importAsLegal() {
    const std::string fileName = chosen();
    if (fileName.empty()) return;
    const ImportResult result = importForWindow(fileName, window_, kTitle);
    window_.refreshFileList();
    if (result.written) {
        window_.setLabel2Caption(joined({" ", fileName, " guardado como LEGAL en ", result.outputName}));
        window_.setLabel3Caption(joined({" ", combinations(result.combinations), " en formato LEGAL"}));
        return;
    }
    // Nothing was written: how many lines were refused, and the first of them with its reason.
    window_.setLabel2Caption(
        joined({" No se ha guardado ", result.outputName, ": ", std::to_string(result.refused),
                result.refused == 1 ? " línea rechazada" : " líneas rechazadas"}));
    // The caption below needs a first refused line to quote.
    if (result.firstRefused.empty()) return;
    const RefusedLine& first = result.firstRefused.front();
    window_.setLabel3Caption(
        joined({" Línea ", std::to_string(first.line), ": ", first.text, ": ", first.reason}));
}

void FileActions::split(std::uint64_t maxPerPart) {
    const std::string fileName = chosen();
    // A limit of 0 ends the action without a message, though chosen() has by then asked for a file
    // if none was selected.
    if (fileName.empty() || maxPerPart == 0) return;
    const SplitResult result = splitFile(fileName, maxPerPart, true);
    // A refusal is explained in a box and leaves the list and the captions as they were.
    if (result.refusal) {
        const check::SourceVerdict& verdict = *result.refusal;
        window_.messageBox().show(texts::splitRefusal(runtime::messages::quoted(fileName), verdict) +
                                      ". No se ha escrito ninguna parte.",
                                  runtime::MessageBoxStyle::kInformation, kTitle);
        return;
    }
    window_.refreshFileList();
    window_.setLabel2Caption(
        joined({" ", combinations(result.combinations), " de ", fileName, " en ",
                std::to_string(result.parts.size()), result.parts.size() == 1 ? " parte" : " partes",
                " de como mucho ", std::to_string(maxPerPart)}));
    // Names the single part, or the first and the last. Both forms read parts.front(), so a split
    // that was not refused must bring at least one part.
    window_.setLabel3Caption(result.parts.size() == 1
                                 ? joined({" ", result.parts.front()})
                                 : joined({" De ", result.parts.front(), " a ", result.parts.back()}));
}

void FileActions::checkDraw(const Draw& draw) {
    const std::string fileName = chosen();
    if (fileName.empty()) return;
    // Made before the file is read, so that it knows the file it must never replace.
    const std::string pageName = drawPageName(fileName);
    // If the check below throws, writeWhole is not reached and the page is not committed.
    runtime::OutputFile output(pageName);
    std::ostringstream page;
    const auto report = makeDrawReport(ReportStyle::Html, page);
    report->begin(fileName, draw);
    // The engine:: is needed: inside this method the plain name finds the member checkDraw, which
    // hides the free function.
    const DrawTally tally =
        engine::checkDraw(fileName, draw, [&report](const DrawHit& hit) { report->hit(hit); });
    // The page is still empty until this call, because the HTML report writes everything at its
    // end.
    report->end(tally);
    writeWhole(output, page.str());
    const auto& counts = tally.counts;
    window_.setLabel2Caption(joined({" Sorteo ", drawText(draw), " en ", fileName}));
    // The indexes follow HitClass, best class first: 0 is six hits and 4 is three.
    window_.setLabel3Caption(
        joined({" 6: ", std::to_string(counts[0]), "   5+C: ", std::to_string(counts[1]),
                "   5: ", std::to_string(counts[2]), "   4: ", std::to_string(counts[3]),
                "   3: ", std::to_string(counts[4]), " de ", combinations(tally.facts.tally.valid)}));
    openPage(pageName);
}

void FileActions::statistics() {
    const std::string fileName = chosen();
    if (fileName.empty()) return;
    const std::string pageName = statisticsPageName(fileName);
    runtime::OutputFile output(pageName);  // before the read, as the draw's
    const Statistics statistics = statisticsOf(fileName);
    std::ostringstream page;
    writeStatistics(ReportStyle::Html, page, fileName, statistics);
    writeWhole(output, page.str());
    // Entry n of frequency counts number n, so the search starts at 1; entry 0 stands for no
    // number and would spoil the test if it were zero. A single number with a count of 0 is enough
    // to show the list of unseen ones.
    const bool allSeen = std::all_of(statistics.frequency.begin() + 1, statistics.frequency.end(),
                                     [](std::uint64_t count) { return count != 0; });
    window_.setLabel2Caption(
        joined({" Estadísticas de ", combinations(statistics.combinations()), " en ", fileName}));
    window_.setLabel3Caption(allSeen ? std::string(" Salen todos los números del 1 al 49")
                                     : joined({" ", kUnseenHeading, ": ", unseenText(statistics)}));
    openPage(pageName);
}

}  // namespace vexaro::engine
