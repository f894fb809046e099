// Every kind of finding the check knows, in one table: its JSON key, its Spanish names, whether it
// makes the file unfit as a source of combinations (a fault) or is only worth knowing (a warning),
// and the sentence that tells it. A new rule is a new row here and its detection; texts, JSON,
// counts, the help, the reports and the window's box all read this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace vexaro::check {

enum class FaultKind : std::uint8_t {
    LineLayout,           // LEGAL: not exactly 12 digits; KORVAL: not 1 or 2 digits
    EmptyLine,            // a line without characters
    NumberOutOfRange,     // a number outside 1 to 49
    NumberRepeated,       // a number twice in one combination
    CombinationRepeated,  // the same six numbers as an earlier combination
    ShortCombination,     // KORVAL: a last combination of fewer than 6 numbers
    // The whole file's bytes, named once at the line where they show: the administration reads a
    // LEGAL file byte for byte, so in LEGAL these are faults; in KORVAL the mark and the line ends
    // are notes, which the conversion rewrites.
    ByteOrderMark,        // LEGAL: the file starts with the UTF-8 mark EF BB BF
    LineEnd,              // LEGAL: the first line ended by LF alone or CR alone
    MissingFinalLineEnd,  // LEGAL: the last line has no CR LF
    Utf16,                // the file is UTF-16 text: no line of it can be read as digits
    MarkSetAside,         // KORVAL: the file starts with the UTF-8 mark, which the conversion sets aside
};

enum class Severity : std::uint8_t {
    Fault,    // the administration may reject the file, or a conversion would shift or lose numbers
    Warning,  // the conversion copes with it and the administration may still accept it
};

struct FaultKindRow {
    FaultKind kind;
    std::string_view key;   // JSON
    std::string_view one;   // "1 línea vacía"
    std::string_view many;  // "3 líneas vacías"
    Severity severity;
    std::string_view what;  // the kind in the lists of faults and warnings of the help and manuals
    std::string_view hint;  // what to do about it, as the report tells it
    // The finding's sentence after "línea N: ", and KORVAL's where it differs (empty: the same).
    // check_texts.cpp fills in from the finding {number} (two digits), {count} (the same number as
    // it is), {column}, {earlier}, {lines} ("línea 5", "líneas 5 a 9": the line and the next
    // count-1), {lineEnd} (LF or CR), {hint} (the hint above, lower case, without its stop) and
    // {layout} (what the line holds instead of digits, worded from its characters).
    std::string_view sentence;
    std::string_view korvalSentence = {};
};

inline constexpr FaultKindRow kFaultKinds[] = {
    {FaultKind::LineLayout, "lineLayout", "línea mal formada", "líneas mal formadas", Severity::Fault,
     "en LEGAL, una línea que no tiene exactamente 12 cifras; en KORVAL, una línea que no tiene 1 o 2 cifras "
     "(«5» vale como 05)",
     "Deje en la línea solo cifras: los seis números de dos cifras en LEGAL, un número en KORVAL.",
     "{layout}"},
    {FaultKind::EmptyLine, "emptyLine", "línea vacía", "líneas vacías", Severity::Fault, "una línea vacía",
     "Borre la línea vacía.", "línea vacía"},
    {FaultKind::NumberOutOfRange, "numberOutOfRange", "número fuera de 1 a 49", "números fuera de 1 a 49",
     Severity::Fault, "un número fuera de 1 a 49", "Cambie el número por uno de 1 a 49.",
     "el número {number} de la columna {column} está fuera de 1 a 49",
     "el número {number} está fuera de 1 a 49"},
    {FaultKind::NumberRepeated, "numberRepeated", "número repetido en su combinación",
     "números repetidos en su combinación", Severity::Fault, "un número repetido en su combinación",
     "Cambie uno de los dos números iguales.",
     "el número {number} de la columna {column} repite el de la columna {earlier}",
     "el número {number} ya está en la línea {earlier} de esta combinación"},
    {FaultKind::CombinationRepeated, "combinationRepeated", "combinación repetida", "combinaciones repetidas",
     Severity::Warning,
     "una combinación que repite la de una línea anterior (los mismos seis números en "
     "cualquier orden)",
     "Se juega dos veces; bórrela si no lo quiere así.", "la combinación repite la de la línea {earlier}"},
    {FaultKind::ShortCombination, "shortCombination", "combinación incompleta", "combinaciones incompletas",
     Severity::Fault, "en KORVAL, una última combinación de menos de 6 números",
     "Complete la combinación con sus 6 números o bórrela.",
     "la última combinación solo tiene {count} de sus 6 números ({lines})"},
    {FaultKind::ByteOrderMark, "byteOrderMark", "marca de orden de bytes", "marcas de orden de bytes",
     Severity::Fault, "en LEGAL, la marca de orden de bytes UTF-8 (EF BB BF) al principio",
     "Guárdelo como ANSI o como UTF-8 sin BOM.",
     "el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la administración lee como "
     "parte de la primera combinación: {hint}"},
    {FaultKind::LineEnd, "lineEnd", "fin de línea que no es CR LF", "fines de línea que no son CR LF",
     Severity::Fault, "en LEGAL, una línea que termina en LF solo o en CR solo, no en CR LF",
     "Guárdelo con los fines de línea de Windows (CR LF).",
     "la línea termina en {lineEnd} solo, no en CR LF como el formato LEGAL pide en todas las líneas"},
    {FaultKind::MissingFinalLineEnd, "missingFinalLineEnd", "última línea sin CR LF",
     "últimas líneas sin CR LF", Severity::Fault, "en LEGAL, una última línea sin CR LF",
     "Termine la última línea con Intro antes de guardar.",
     "la última línea no termina en CR LF, como el formato LEGAL pide en todas las líneas"},
    {FaultKind::Utf16, "utf16", "archivo en UTF-16", "archivos en UTF-16", Severity::Fault,
     "un archivo en UTF-16 («Unicode» en el Bloc de notas)", "Guárdelo como ANSI o UTF-8.",
     "el archivo está en UTF-16 («Unicode» en el Bloc de notas), no en texto de un byte por carácter: "
     "{hint}"},
    {FaultKind::MarkSetAside, "byteOrderMarkSetAside", "marca de orden de bytes apartada",
     "marcas de orden de bytes apartadas", Severity::Warning,
     "en KORVAL, la marca de orden de bytes UTF-8 (EF BB BF) al principio, que la conversión deja aparte",
     "La conversión la deja aparte; guárdelo sin BOM si otro programa lo va a leer.",
     "el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la conversión deja aparte"},
};
inline constexpr std::size_t kFaultKindCount = std::size(kFaultKinds);
static_assert(kFaultKindCount == static_cast<std::size_t>(FaultKind::MarkSetAside) + 1,
              "every FaultKind has its row in kFaultKinds");

constexpr bool rowsInKindOrder() {
    for (std::size_t i = 0; i < kFaultKindCount; ++i) {
        if (static_cast<std::size_t>(kFaultKinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(rowsInKindOrder(), "kFaultKinds is indexed by FaultKind");

constexpr const FaultKindRow& rowOf(FaultKind kind) {
    return kFaultKinds[static_cast<std::size_t>(kind)];
}

// The notes: facts about the whole file worth knowing, never faults. In LEGAL the line ends and the
// missing final line end are faults instead (the kinds above). Their JSON keys.
enum class NoteKind : std::uint8_t { LineEnds, UnorderedNumbers, MissingFinalLineEnd };
inline constexpr std::string_view kNoteKeys[] = {"lineEnds", "unorderedNumbers", "missingFinalLineEnd"};
static_assert(std::size(kNoteKeys) == static_cast<std::size_t>(NoteKind::MissingFinalLineEnd) + 1,
              "every NoteKind has its key");

// The notes as the help and the manuals list them.
inline constexpr std::string_view kNotesWhat =
    "en KORVAL, fines de línea que no son CR LF y una última línea sin fin de línea; en los dos formatos, "
    "números que no van en orden ascendente";

constexpr std::string_view keyOf(NoteKind kind) {
    return kNoteKeys[static_cast<std::size_t>(kind)];
}

}  // namespace vexaro::check
