// What the window says of the check's verdict: the count's caption, the verdict's own line, the box
// after the verification of a file with faults, the question before converting one, and the name
// of the report kept beside the file.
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
