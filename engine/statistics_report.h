// A file's statistics as text, as JSON or as a printable HTML page in the style of the check's
// report.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/draw_report.h"
#include "engine/statistics.h"

namespace vexaro::engine {

// fileName as given ("-" names standard input).
void writeStatistics(ReportStyle style, std::ostream& out, const std::string& fileName,
                     const Statistics& statistics);

// The same figures as the page's, as a section of the check's page (check::HtmlReport::addSection).
void writeStatisticsSection(std::ostream& out, const Statistics& statistics);

// JSON: {"files":[...]}; the objects go between these.
void beginStatisticsJson(std::ostream& out);
void statisticsJsonFailure(std::ostream& out, const std::string& fileName, const std::string& message,
                           bool first);
void endStatisticsJson(std::ostream& out);

// The heading of the numbers a file never holds, in the reports and in the window's line.
inline constexpr std::string_view kUnseenHeading = "Números que no salen nunca";
// Those numbers, "03 17", or "ninguno".
std::string unseenText(const Statistics& statistics);

// "150,00": a mean sum given in hundredths, with the decimal comma.
std::string hundredthsText(std::uint64_t hundredths);

}  // namespace vexaro::engine
