#include "engine/source_texts.h"

namespace vexaro::engine::texts {

namespace {

std::string faultsCounted(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " fallo" : " fallos");
}

}  // namespace

std::string reportName(std::string_view fileName) {
    return std::string(fileName) + std::string(kReportSuffix);
}

std::string faultBoxPrompt(std::string_view fileName, const check::SourceVerdict& verdict) {
    // Carriage returns break the box's lines.
    std::string text =
        "El archivo " + std::string(fileName) + " tiene " + check::faultCountsText(verdict.summary) + ".\r\r";
    for (const check::Finding& finding : verdict.firstFaults)
        text += check::faultLine(verdict, finding) + "\r";
    const std::uint64_t more = verdict.faults() - verdict.firstFaults.size();
    if (more > 0) text += "y " + faultsCounted(more) + " más.\r";
    return text + "\r¿Guardar el informe completo en " + reportName(fileName) + "?";
}

std::string faultyConversionQuestion(std::string_view fileName, const check::SourceVerdict& verdict) {
    return "El archivo " + std::string(fileName) + " tiene " + faultsCounted(verdict.faults()) +
           " y la administración puede rechazar el archivo convertido. ¿Convertir de todos modos?";
}

}  // namespace vexaro::engine::texts
