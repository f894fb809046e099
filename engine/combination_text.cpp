/*
 * Finds where six pieces of known length start by counting back from the end of the text, then
 * copies them out in order.
 */
#include "engine/combination_text.h"

namespace vexaro::engine {

CombinationTexts lastPieces(std::string_view written, const PieceLengths& lengths, std::size_t gap) {
    std::size_t total = 0;
    for (const std::size_t length : lengths) total += length + gap;
    CombinationTexts pieces;
    // Tested before the subtraction, which would wrap; six empty strings come back.
    if (total > written.size()) return pieces;
    std::size_t at = written.size() - total;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        pieces[k] = std::string(written.substr(at, lengths[k]));
        at += lengths[k] + gap;
    }
    return pieces;
}

}  // namespace vexaro::engine
