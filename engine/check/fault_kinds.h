// Every kind of finding the check knows, in one table: its JSON key, its Spanish names and whether
// it makes the file unfit as a source of combinations (a fault) or is only worth knowing (a
// warning). A new rule is a new row here and its detection; texts, JSON, counts and the window's
// box all read this table.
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
};

inline constexpr FaultKindRow kFaultKinds[] = {
    {FaultKind::LineLayout, "lineLayout", "línea mal formada", "líneas mal formadas", Severity::Fault},
    {FaultKind::EmptyLine, "emptyLine", "línea vacía", "líneas vacías", Severity::Fault},
    {FaultKind::NumberOutOfRange, "numberOutOfRange", "número fuera de 1 a 49", "números fuera de 1 a 49",
     Severity::Fault},
    {FaultKind::NumberRepeated, "numberRepeated", "número repetido en su combinación",
     "números repetidos en su combinación", Severity::Fault},
    {FaultKind::CombinationRepeated, "combinationRepeated", "combinación repetida", "combinaciones repetidas",
     Severity::Warning},
    {FaultKind::ShortCombination, "shortCombination", "combinación incompleta", "combinaciones incompletas",
     Severity::Fault},
};
inline constexpr std::size_t kFaultKindCount = std::size(kFaultKinds);
static_assert(kFaultKindCount == static_cast<std::size_t>(FaultKind::ShortCombination) + 1,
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

// The notes: facts about the whole file that are always warnings. Their JSON keys.
enum class NoteKind : std::uint8_t { ByteOrderMark, LineEnds, UnorderedNumbers, MissingFinalLineEnd };
inline constexpr std::string_view kNoteKeys[] = {"byteOrderMark", "lineEnds", "unorderedNumbers",
                                                 "missingFinalLineEnd"};
static_assert(std::size(kNoteKeys) == static_cast<std::size_t>(NoteKind::MissingFinalLineEnd) + 1,
              "every NoteKind has its key");

constexpr std::string_view keyOf(NoteKind kind) {
    return kNoteKeys[static_cast<std::size_t>(kind)];
}

}  // namespace vexaro::check
