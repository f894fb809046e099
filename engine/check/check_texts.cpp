#include "engine/check/check_texts.h"

#include <algorithm>
#include <cstdio>

#include "engine/check/utf8_text.h"
#include "engine/format/recognition.h"
#include "runtime/messages.h"

namespace vexaro::check::texts {

namespace {

std::string number(std::uint64_t value) {
    return std::to_string(value);
}

// "1 carácter", "12 caracteres".
std::string counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return number(count) + " " + std::string(count == 1 ? one : many);
}

std::string twoDigits(std::uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(value));
    return text;
}

std::string hexByte(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(c));
    return text;
}

// How a character that is not a digit is named: as itself between « » with its bytes after it
// («ñ» (0xF1), «ñ» (0xC3 0xB1) in UTF-8), blanks by name, other control bytes by their code.
std::string characterName(const Finding& finding) {
    const unsigned char c = finding.character;
    if (c == ' ') return "un espacio";
    if (c == '\t') return "un tabulador";
    if (c > ' ' && c < 0x7F) return runtime::messages::quoted(std::string(1, static_cast<char>(c)));
    const std::string_view bytes(reinterpret_cast<const char*>(finding.characterBytes),
                                 finding.characterLength);
    const std::size_t utf8 =
        bytes.empty() || static_cast<unsigned char>(bytes[0]) != c ? 0 : utf8Length(bytes, 0);
    if (utf8 > 0) {
        std::string text = runtime::messages::quoted(bytes.substr(0, utf8));
        for (std::size_t i = 0; i < utf8; ++i) {
            text.append(i == 0 ? " (" : " ");
            text.append(hexByte(static_cast<unsigned char>(bytes[i])));
        }
        return text.append(")");
    }
    // A byte of a Latin-1 (ANSI) file: the character it stands for there.
    if (c >= 0xA0) {
        const char latin1[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        std::string text = runtime::messages::quoted(std::string_view(latin1, 2));
        return text.append(" (").append(hexByte(c)).append(")");
    }
    return "un byte " + hexByte(c);
}

std::string layoutText(FileFormat format, const Finding& finding) {
    // A KORVAL number may have one digit ("5" is read as 05) or two.
    const bool legal = format == FileFormat::Legal;
    const std::string wanted = legal ? "12" : "1 o 2";
    if (finding.column == 0) {
        return "la línea tiene " + counted(finding.length, "cifra", "cifras") + " en lugar de " + wanted;
    }
    const bool rightLength = legal ? finding.length == 12 : finding.length == 1 || finding.length == 2;
    std::string text = "la línea tiene " + counted(finding.length, "carácter", "caracteres");
    text += rightLength ? ", pero" : " en lugar de " + wanted + " cifras, y";
    text += " en la columna " + number(finding.column) + " hay " + characterName(finding) +
            ", que no es una cifra";
    return text;
}

std::string lineEndsText(const LineEndTally& ends) {
    const int kinds = (ends.crLf > 0) + (ends.lfOnly > 0) + (ends.crOnly > 0);
    if (kinds == 1) {
        return std::string("todas las líneas terminan en ") + (ends.lfOnly > 0 ? "LF" : "CR") +
               " solo, no en CR LF como las escribe el programa";
    }
    std::string text = "fines de línea mezclados:";
    const char* separator = " ";
    const auto part = [&](std::uint64_t count, std::string_view name) {
        if (count == 0) return;
        text += separator + number(count) + " " + std::string(name);
        separator = ", ";
    };
    part(ends.crLf, "CR LF");
    part(ends.lfOnly, "LF solo");
    part(ends.crOnly, "CR solo");
    return text + "; el primero que no es CR LF, en esta línea";
}

}  // namespace

std::string formatLine(const FileHeading& heading) {
    std::string text = "formato " + std::string(engine::formatName(heading.format)) + " (";
    if (heading.forced) return text + "elegido con --format)";
    if (heading.firstLineNumber > 1) {
        // The empty lines before it were passed over: the format comes from this one.
        const std::string empty = heading.firstLineNumber == 2
                                      ? "la línea 1 está vacía"
                                      : "las líneas 1 " +
                                            std::string(heading.firstLineNumber == 3 ? "y" : "a") + " " +
                                            number(heading.firstLineNumber - 1) + " están vacías";
        text += empty + "; la " + number(heading.firstLineNumber) + " tiene ";
        if (heading.firstLineLonger)
            return text + "más de " + number(heading.firstLineLength) + " caracteres)";
        return text + counted(heading.firstLineLength, "carácter", "caracteres") + ")";
    }
    if (heading.firstLineLonger) {
        return text + "la primera línea tiene más de " + number(heading.firstLineLength) + " caracteres)";
    }
    return text + "la primera línea tiene " + counted(heading.firstLineLength, "carácter", "caracteres") +
           ")";
}

std::string findingText(FileFormat format, const Finding& finding) {
    const bool legal = format == FileFormat::Legal;
    switch (finding.kind) {
        case FaultKind::LineLayout:
            return layoutText(format, finding);
        case FaultKind::EmptyLine:
            // The first line is where a reader looks for the format: said as such.
            return finding.line == 1 ? "la línea 1 está vacía" : "línea vacía";
        case FaultKind::NumberOutOfRange:
            return "el número " + twoDigits(finding.value) +
                   (legal ? " de la columna " + number(finding.column) : std::string()) +
                   " está fuera de 1 a 49";
        case FaultKind::NumberRepeated:
            if (legal) {
                return "el número " + twoDigits(finding.value) + " de la columna " + number(finding.column) +
                       " repite el de la columna " + number(finding.earlier);
            }
            return "el número " + twoDigits(finding.value) + " ya está en la línea " +
                   number(finding.earlier) + " de esta combinación";
        case FaultKind::CombinationRepeated:
            return "la combinación repite la de la línea " + number(finding.earlier);
        case FaultKind::ShortCombination: {
            const std::uint64_t last = finding.line + finding.value - 1;
            return "la última combinación solo tiene " + number(finding.value) + " de sus 6 números (" +
                   (finding.value == 1 ? "línea " + number(finding.line)
                                       : "líneas " + number(finding.line) + " a " + number(last)) +
                   ")";
        }
        case FaultKind::ByteOrderMark:
            return "el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la "
                   "administración lee como parte de la primera combinación: guárdelo como ANSI o como "
                   "UTF-8 sin BOM";
        case FaultKind::LineEnd:
            return std::string("la línea termina en ") + (finding.value == 2 ? "CR" : "LF") +
                   " solo, no en CR LF como el formato LEGAL pide en todas las líneas";
        case FaultKind::MissingFinalLineEnd:
            return "la última línea no termina en CR LF, como el formato LEGAL pide en todas las líneas";
        case FaultKind::MarkSetAside:
            return "el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la conversión "
                   "deja aparte";
        case FaultKind::Utf16:
            return "el archivo está en UTF-16 («Unicode» en el Bloc de notas), no en texto de un byte por "
                   "carácter: guárdelo como ANSI o UTF-8";
    }
    return {};
}

std::vector<Note> notes(const CheckSummary& summary, FileFormat format) {
    const LineEndTally& ends = summary.lineEnds;
    std::vector<Note> found;
    // In LEGAL the file's bytes are faults, listed as such; UTF-16 has no lines worth a note.
    const bool bytesNoted = format == FileFormat::Korval && !ends.utf16;
    if (bytesNoted && ends.lfOnly + ends.crOnly > 0)
        found.push_back({ends.firstOtherLine, keyOf(NoteKind::LineEnds), "nota: " + lineEndsText(ends)});
    const CombinationTally& combinations = summary.combinations;
    if (combinations.unordered > 0) {
        const bool one = combinations.unordered == 1;
        found.push_back({combinations.firstUnorderedLine, keyOf(NoteKind::UnorderedNumbers),
                         "nota: " + counted(combinations.unordered, "combinación", "combinaciones") +
                             (one ? " no tiene" : " no tienen") +
                             " sus números en orden ascendente; la primera, en esta línea"});
    }
    if (bytesNoted && ends.missingFinal) {
        found.push_back({ends.lines, keyOf(NoteKind::MissingFinalLineEnd),
                         "nota: la última línea no tiene fin de línea"});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Note& a, const Note& b) { return a.line < b.line; });
    return found;
}

std::uint64_t unlistedFaults(const CheckSummary& summary) {
    return summary.rejectingCount() - summary.listedFaults;
}

std::uint64_t unlistedWarnings(const CheckSummary& summary) {
    if (!summary.warningsListed) return 0;
    return summary.warningCount() - (summary.listed - summary.listedFaults);
}

std::string unlistedText(const CheckSummary& summary) {
    const std::uint64_t faults = unlistedFaults(summary);
    const std::uint64_t warnings = unlistedWarnings(summary);
    if (faults + warnings == 0) return {};
    std::string text;
    if (faults > 0) text = counted(faults, "fallo", "fallos");
    if (warnings > 0) text += (faults > 0 ? " y " : "") + counted(warnings, "aviso", "avisos");
    return text + " más sin listar (--max-faults " + number(summary.maxFaults) + ")";
}

std::string countsOf(const CheckSummary& summary, Severity severity) {
    std::uint64_t total = 0;
    for (std::size_t kind = 0; kind < kFaultKindCount; ++kind) {
        if (kFaultKinds[kind].severity == severity) total += summary.faults[kind];
    }
    if (total == 0) return {};
    const bool fault = severity == Severity::Fault;
    std::string text = counted(total, fault ? "fallo" : "aviso", fault ? "fallos" : "avisos") + ":";
    const char* separator = " ";
    for (std::size_t kind = 0; kind < kFaultKindCount; ++kind) {
        if (kFaultKinds[kind].severity != severity || summary.faults[kind] == 0) continue;
        text += separator + counted(summary.faults[kind], kFaultKinds[kind].one, kFaultKinds[kind].many);
        separator = ", ";
    }
    return text;
}

namespace {

// Appends text after prefix, broken at spaces so that no line is wider than width (in characters,
// each UTF-8 sequence one), continuation lines indented as deep as the prefix.
void appendWrapped(std::string& out, std::string_view prefix, std::string_view text, std::size_t width) {
    const auto columns = [](std::string_view piece) {
        std::size_t count = 0;
        for (const char c : piece) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
    };
    const std::string indent(columns(prefix), ' ');
    std::string line(prefix);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        if (line.size() > indent.size() && columns(line) + 1 + columns(word) > width) {
            out += line + "\n";
            line = indent;
        } else if (line.size() > prefix.size() && line != indent) {
            line += ' ';
        }
        line += word;
        at = end + 1;
    }
    out += line + "\n";
}

}  // namespace

std::string kindsHelp(std::size_t width) {
    std::string text;
    appendWrapped(text, "",
                  "Fallos, que harían que la administración rechace el archivo o que la conversión mueva o "
                  "pierda números:",
                  width);
    for (const FaultKindRow& row : kFaultKinds) {
        if (row.severity == Severity::Fault) appendWrapped(text, "  - ", row.what, width);
    }
    text += "Avisos, que no son fallos:\n";
    for (const FaultKindRow& row : kFaultKinds) {
        if (row.severity == Severity::Warning) appendWrapped(text, "  - ", row.what, width);
    }
    text += "Notas, que tampoco lo son:\n";
    appendWrapped(text, "  - ", kNotesWhat, width);
    return text;
}

std::string summaryText(const CheckSummary& summary) {
    const CombinationTally& combinations = summary.combinations;
    std::string text = counted(combinations.read, "combinación leída", "combinaciones leídas") + ", " +
                       number(combinations.withoutFault) + " sin fallos; ";
    // Faults first, then the warnings among the findings.
    const std::string faults = countsOf(summary, Severity::Fault);
    const std::string warnings = countsOf(summary, Severity::Warning);
    text += faults.empty() ? "ningún fallo" : faults;
    if (!warnings.empty()) text += "; " + warnings;
    return text;
}

}  // namespace vexaro::check::texts
