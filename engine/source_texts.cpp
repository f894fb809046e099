/*
 * Turns a check's verdict into the Spanish captions, questions and refusals shown to the user. The
 * functions only read the verdict and return text, so they share no state and need no order of
 * calls. Totals come from the verdict's counts and examples from its firstFaults, which may hold
 * fewer entries. Longer sentences are built from shorter ones, so rewording a helper changes
 * several messages.
 */
#include "engine/source_texts.h"

#include "engine/texts.h"
#include "runtime/text.h"

namespace vexaro::engine::texts {

namespace {

// Only exactly 1 takes the singular; 0 gives "0 fallos".
std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string faultsCounted(std::uint64_t count) {
    return counted(count, "fallo", "fallos");
}

std::string firstFaultAside(const check::SourceVerdict& verdict) {
    // The list is tested rather than the count, because front() below needs an entry.
    if (verdict.firstFaults.empty()) return {};
    return (verdict.faults() == 1 ? " (en la " : " (el primero, en la ") +
           check::faultLine(verdict, verdict.firstFaults.front()) + ")";
}

std::string fileFaults(std::string_view shownName, const check::SourceVerdict& verdict) {
    return "El archivo " + std::string(shownName) + " tiene " + faultsCounted(verdict.faults()) +
           firstFaultAside(verdict);
}

// Each piece brings its own leading space or comma and no final stop, so it can be joined straight
// onto fileFaults. Both are literals, so the returned view stays valid.
std::string_view faultConsequence(CombinationFormat writes) {
    return writes == CombinationFormat::Legal ? " y la administración puede rechazar el archivo convertido"
                                              : ", que el archivo KORVAL convertido arrastrará";
}

std::string splitRefusal(std::string_view shownName, const check::SourceVerdict& verdict) {
    std::string text = "El archivo " + std::string(shownName) + " tiene " + faultsCounted(verdict.faults()) +
                       " y la administración puede rechazar sus partes";
    if (!verdict.firstFaults.empty())
        text += "; el primero, en la " + check::faultLine(verdict, verdict.firstFaults.front());
    return text;
}

std::string reportName(std::string_view fileName) {
    return std::string(fileName) + std::string(kReportSuffix);
}

std::string faultBoxPrompt(std::string_view fileName, const check::SourceVerdict& verdict) {
    // Carriage returns break the box's lines. The faults first, then the warnings.
    std::string text =
        "El archivo " + std::string(fileName) + " tiene " + check::faultCountsText(verdict.summary) + ".\r\r";
    for (const check::Finding& finding : verdict.firstFaults)
        text += check::faultLine(verdict, finding) + "\r";
    // Unsigned subtraction: firstFaults must not hold more entries than faults() counts, or the
    // result wraps to a huge number. With 12 faults and 5 listed, the box adds "y 7 fallos más."
    const std::uint64_t more = verdict.faults() - verdict.firstFaults.size();
    if (more > 0) text += "y " + faultsCounted(more) + " más.\r";
    const std::string warnings = check::warningCountsText(verdict.summary);
    // The line before already ended in a carriage return, so the one leading here leaves a blank
    // line before the warnings.
    if (!warnings.empty()) text += "\rTiene además " + warnings + ".\r";
    return text + "\r¿Guardar el informe completo en " + reportName(fileName) + "?";
}

std::string faultyConversionQuestion(std::string_view fileName, const check::SourceVerdict& verdict,
                                     CombinationFormat writes) {
    return fileFaults(fileName, verdict) + std::string(faultConsequence(writes)) +
           ". ¿Convertir de todos modos?";
}

std::string countCaption(std::string_view fileName, std::int64_t count, const check::SourceVerdict* verdict) {
    const std::string number = runtime::numberToText(count);
    // A null verdict takes the same caption as one without faults, and is tested first so that it
    // is not dereferenced.
    if (verdict == nullptr || !verdict->faulty())
        return std::string(kCountBefore) + std::string(fileName) + std::string(kCountAfter) + number;
    // Not "validadas": the count holds combinations with faults.
    return std::string(kFaultyCountBefore) + std::string(fileName) + std::string(kCountAfter) + number +
           ", con " + faultsCounted(verdict->faults());
}

std::string verdictCaption(const check::SourceVerdict& verdict) {
    // Warnings alone do not change the outcome: no faults and 2 warnings read "Verificado: ningún
    // fallo y 2 avisos. Apto para enviar a la administración."
    const std::string warnings =
        verdict.warnings() == 0 ? std::string() : " y " + counted(verdict.warnings(), "aviso", "avisos");
    if (!verdict.faulty())
        return "Verificado: ningún fallo" + warnings + ". Apto para enviar a la administración.";
    // Short enough for the line it stands in: the box names the faults themselves.
    std::string text = "No apto para enviar: " + faultsCounted(verdict.faults()) + warnings;
    if (!verdict.firstFaults.empty())
        text += (verdict.faults() == 1 ? "; en la línea " : "; el primero, en la línea ") +
                std::to_string(verdict.firstFaults.front().line);
    return text + ".";
}

}  // namespace vexaro::engine::texts
