// What the window and the command-line tool say of the check's verdict: the count of faults with
// the first one, what they mean for a converted file or a split's parts, the count's caption, the
// verdict's own line, the box after the verification of a file with faults, the question before
// converting one, and the name of the report kept beside the file. Every sentence takes the file's
// name as it is to be shown: the tool quotes it, the window does not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/check/source_verdict.h"
#include "engine/format/combination_format.h"

namespace vexaro::engine::texts {

inline constexpr std::string_view kFaultTitle = " VEXARO";
// Appended to the whole file name; no pattern of the file list shows such a name.
inline constexpr std::string_view kReportSuffix = ".informe.html";

std::string reportName(std::string_view fileName);

// "1 fallo", "5 fallos".
std::string faultsCounted(std::uint64_t count);
// " (en la línea 3: …)" for one fault, " (el primero, en la línea 3: …)" for more: a count of faults
// never goes without its first one. Empty without faults.
std::string firstFaultAside(const check::SourceVerdict& verdict);
// "El archivo NAME tiene 5 fallos (el primero, en la línea 3: …)".
std::string fileFaults(std::string_view shownName, const check::SourceVerdict& verdict);
// What the faults mean for a converted file of the format `writes`, to follow fileFaults: only a
// LEGAL file goes to the administration; a KORVAL one goes back to the KORVAL program.
std::string_view faultConsequence(CombinationFormat writes);
// Why a file with faults is not split: "El archivo NAME tiene 2 fallos y la administración puede
// rechazar sus partes; el primero, en la línea 3: …", without the final stop.
std::string splitRefusal(std::string_view shownName, const check::SourceVerdict& verdict);

// The faults by kind, the first ones as the check words them, and whether to save the report.
std::string faultBoxPrompt(std::string_view fileName, const check::SourceVerdict& verdict);

// Asked before converting a file with faults into a file of the format `writes`.
std::string faultyConversionQuestion(std::string_view fileName, const check::SourceVerdict& verdict,
                                     CombinationFormat writes);

// The count's caption: kCountBefore ... as always for a file without faults (or none checked);
// for a file with faults, one that does not call the combinations validated.
inline constexpr std::string_view kFaultyCountBefore = " Combinaciones de 6/49 leídas en ";
std::string countCaption(std::string_view fileName, std::int64_t count, const check::SourceVerdict* verdict);

// The verdict's own line, for both outcomes: "Verificado: ningún fallo. Apto ..." or "No apto para
// enviar: 5 fallos; el primero, en la línea 3.".
std::string verdictCaption(const check::SourceVerdict& verdict);

}  // namespace vexaro::engine::texts
