/*
 * Turns the results of a check into the Spanish text a reader sees: the format chosen, each
 * finding, the notes, the totals and the help on kinds. Everything comes from structures already
 * filled in by the scan, and no state is kept between calls. Most wording comes from the
 * kFaultKinds table, whose sentences hold {names} that are replaced from the finding, with a
 * compile-time check that each name is known. The texts drawn from a CheckSummary need its final
 * counts, so they belong after the scan and the listing.
 */
#include "engine/check/check_texts.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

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
    // Room for the largest uint8_t: 5 gives "05", and 255 gives three digits and the terminator,
    // exactly four bytes.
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
    // The stored bytes are read as UTF-8 only when they begin with the reported character. A
    // length of 0 means no sequence was recognised, and the byte is then named on its own below.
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
        // Encodes the Latin-1 byte as two bytes of UTF-8, its top two bits in the first and its
        // low six in the second: 0xF1 gives 0xC3 0xB1, «ñ». The array has no terminator, so the
        // length 2 must be passed along with it.
        const char latin1[] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        std::string text = runtime::messages::quoted(std::string_view(latin1, 2));
        return text.append(" (").append(hexByte(c)).append(")");
    }
    // Left for here are bytes with no printable form, such as 0x7F or, outside a UTF-8 sequence,
    // 0x80 to 0x9F.
    return "un byte " + hexByte(c);
}

std::string layoutText(FileFormat format, const Finding& finding) {
    // A KORVAL number may have one digit ("5" is read as 05) or two.
    const bool legal = format == FileFormat::Legal;
    const std::string wanted = legal ? "12" : "1 o 2";
    // Column 0 means that no character is at fault, only the number of digits.
    if (finding.column == 0) {
        return "la línea tiene " + counted(finding.length, "cifra", "cifras") + " en lugar de " + wanted;
    }
    // Decides whether the length is blamed too. In LEGAL, 12 characters with a letter in column 4
    // read "tiene 12 caracteres, pero en la columna 4 hay..."; with 11 they read "tiene 11
    // caracteres en lugar de 12 cifras, y en la columna 4 hay...".
    const bool rightLength = legal ? finding.length == 12 : finding.length == 1 || finding.length == 2;
    std::string text = "la línea tiene " + counted(finding.length, "carácter", "caracteres");
    text += rightLength ? ", pero" : " en lugar de " + wanted + " cifras, y";
    text += " en la columna " + number(finding.column) + " hay " + characterName(finding) +
            ", que no es una cifra";
    return text;
}

std::string lineEndsText(const LineEndTally& ends) {
    const int kinds = (ends.crLf > 0) + (ends.lfOnly > 0) + (ends.crOnly > 0);
    // The single kind is taken to be LF or CR, since a tally of CR LF alone would be worded as CR.
    // notes() keeps to this by calling only when lfOnly + crOnly is above 0.
    if (kinds == 1) {
        return std::string("todas las líneas terminan en ") + (ends.lfOnly > 0 ? "LF" : "CR") +
               " solo, no en CR LF como las escribe el programa";
    }
    std::string text = "fines de línea mezclados:";
    const char* separator = " ";
    // Adds one kind of line end and skips those with no lines. The separator changes only after
    // something is written, so 5 CR LF and 2 CR give "5 CR LF, 2 CR solo" with no stray comma for
    // the absent LF.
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

// "la línea 1 está vacía", "las líneas 1 y 2 están vacías", "las líneas 1 a 4 están vacías": the
// empty lines before the line `number`, the first that holds characters.
std::string emptyFirstLines(std::uint64_t number) {
    if (number == 2) return "la línea 1 está vacía";
    return "las líneas 1 " + std::string(number == 3 ? "y" : "a") + " " + std::to_string(number - 1) +
           " están vacías";
}

// The hint of the row, made the end of a sentence: "Guárdelo como ANSI o UTF-8." gives "guárdelo
// como ANSI o UTF-8".
std::string hintClause(std::string_view hint) {
    std::string text(hint);
    if (!text.empty() && text.back() == '.') text.pop_back();
    // Only an unaccented capital is lowered; a first letter of several UTF-8 bytes stays as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// The {names} a row's sentence may hold: a row that names another does not compile.
constexpr std::string_view kFields[] = {"number", "count",   "column", "earlier",
                                        "lines",  "lineEnd", "hint",   "layout"};

// Walks every opening brace at compile time. An unclosed brace fails, as does any name not in
// kFields. std::find in a constant expression needs C++20.
constexpr bool fieldsKnown(std::string_view sentence) {
    for (std::size_t open = sentence.find('{'); open != std::string_view::npos;
         open = sentence.find('{', open + 1)) {
        const std::size_t close = sentence.find('}', open);
        if (close == std::string_view::npos) return false;
        const std::string_view name = sentence.substr(open + 1, close - open - 1);
        if (std::find(std::begin(kFields), std::end(kFields), name) == std::end(kFields)) return false;
    }
    return true;
}

constexpr bool everySentenceKnown() {
    for (const FaultKindRow& row : kFaultKinds) {
        // A row without a KORVAL sentence passes, because an empty text holds no brace.
        if (!fieldsKnown(row.sentence) || !fieldsKnown(row.korvalSentence)) return false;
    }
    return true;
}
static_assert(everySentenceKnown(),
              "a sentence of kFaultKinds names a field that findingText does not fill in");

// The value of one {name} of a row's sentence for this finding.
std::string field(std::string_view name, FileFormat format, const Finding& finding) {
    if (name == "number") return twoDigits(finding.value);
    if (name == "count") return number(finding.value);
    if (name == "column") return number(finding.column);
    if (name == "earlier") return number(finding.earlier);
    if (name == "lines") {
        if (finding.value == 1) return "línea " + number(finding.line);
        return "líneas " + number(finding.line) + " a " + number(finding.line + finding.value - 1);
    }
    if (name == "lineEnd") return finding.value == 2 ? "CR" : "LF";
    if (name == "hint") return hintClause(rowOf(finding.kind).hint);
    if (name == "layout") return layoutText(format, finding);
    return {};
}

}  // namespace

std::string formatLine(const FileHeading& heading) {
    std::string text = "formato " + std::string(engine::formatName(heading.format)) + " (";
    if (heading.forced) return text + "elegido con --format)";
    if (heading.firstLineNumber > 1) {
        // The empty lines before it were passed over: the format comes from this one.
        text +=
            emptyFirstLines(heading.firstLineNumber) + "; la " + number(heading.firstLineNumber) + " tiene ";
        // When the line is longer than what was kept, the length holds the limit and not the real
        // length, hence "más de".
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
    // The first line is where a reader looks for the format: an empty one is said as such.
    if (finding.kind == FaultKind::EmptyLine && finding.line == 1) return emptyFirstLines(2);
    const FaultKindRow& row = rowOf(finding.kind);
    const std::string_view sentence =
        format == FileFormat::Korval && !row.korvalSentence.empty() ? row.korvalSentence : row.sentence;
    std::string text;
    std::size_t at = 0;
    // Copies the text up to each field, then the field's value. With "a {count} b" and a count of
    // 3, the braces are at 2 and 8: "a " and "3" are added, and the search goes on from 9. Only
    // the sentence is searched, never the inserted values, so a brace quoted from the checked file
    // is not taken for a field.
    while (at < sentence.size()) {
        const std::size_t open = sentence.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : sentence.find('}', open);
        if (close == std::string_view::npos) break;
        text.append(sentence.substr(at, open - at));
        text += field(sentence.substr(open + 1, close - open - 1), format, finding);
        at = close + 1;
    }
    // Adds what follows the last field, or the whole sentence when it has none. A sentence that
    // ends in a field adds nothing.
    return text.append(sentence.substr(std::min(at, sentence.size())));
}

std::vector<Note> notes(const CheckSummary& summary, FileFormat format) {
    const LineEndTally& ends = summary.lineEnds;
    std::vector<Note> found;
    // In LEGAL the file's bytes are faults, listed as such; UTF-16 has no lines worth a note.
    const bool bytesNoted = format == FileFormat::Korval && !ends.utf16;
    if (bytesNoted && ends.lfOnly + ends.crOnly > 0)
        found.push_back({ends.firstOtherLine, keyOf(NoteKind::LineEnds), "nota: " + lineEndsText(ends)});
    const CombinationTally& combinations = summary.combinations;
    // Order within a combination is noted in both formats, unlike the notes on line ends.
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
    // Sorted by line for the reader. Being stable, the sort leaves notes on the same line in the
    // order they were added above.
    std::stable_sort(found.begin(), found.end(),
                     [](const Note& a, const Note& b) { return a.line < b.line; });
    return found;
}

std::uint64_t unlistedFaults(const CheckSummary& summary) {
    // The subtraction is unsigned, so listedFaults must count faults alone and never exceed their
    // total.
    return summary.rejectingCount() - summary.listedFaults;
}

std::uint64_t unlistedWarnings(const CheckSummary& summary) {
    // With warnings left out of the listing, none is reported as unlisted: the --max-faults limit
    // is not what held them back.
    if (!summary.warningsListed) return 0;
    // listed counts faults and warnings together, so the difference is the warnings listed. With 7
    // warnings, 10 findings listed and 8 of them faults, 2 warnings were listed and 5 were not.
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
    // A first loop finds the total, which heads the text before the kinds. Both loops use one
    // index for the table and the counts, so the rows of kFaultKinds must stay in the order of the
    // FaultKind values.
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
        // Skips UTF-8 continuation bytes, so "combinación" counts as 11 columns although it takes
        // 12 bytes.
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
        // Breaks only when the line already holds a word. A single word wider than the width
        // therefore stays whole and overruns it, instead of leaving an empty line before it.
        if (line.size() > indent.size() && columns(line) + 1 + columns(word) > width) {
            out += line + "\n";
            line = indent;
        } else if (line.size() > prefix.size() && line != indent) {
            // The first word after the prefix gets no space, since the prefix brings its own.
            line += ' ';
        }
        line += word;
        at = end + 1;
    }
    // The last line is still pending when the words run out, so even an empty text writes its
    // prefix and a line break.
    out += line + "\n";
}

}  // namespace

std::string kindsHelp(std::size_t width) {
    std::string text;
    appendWrapped(text, "",
                  "Fallos, que harían que la administración rechace el archivo o que la conversión mueva o "
                  "pierda números:",
                  width);
    // Faults and warnings are picked from the same table by severity, so a new row shows up in the
    // help by itself.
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
    // The counts include warnings even when the listing leaves them out, so this total can be
    // above what was shown.
    const std::string warnings = countsOf(summary, Severity::Warning);
    text += faults.empty() ? "ningún fallo" : faults;
    if (!warnings.empty()) text += "; " + warnings;
    return text;
}

}  // namespace vexaro::check::texts
