// A file of combinations against one draw: how many combinations hit 6, 5 and the complementary,
// 5, 4 and 3 numbers, and which lines hit 3 or more. One read of the file, in bounded memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/combination_reader.h"

namespace vexaro::engine {

struct Draw {
    std::array<std::uint8_t, kCombinationSize> numbers{};  // as given
    std::optional<std::uint8_t> complementary;
    std::uint64_t mask = 0;  // bit n for each of the six numbers
};

// Reads "3,11,19,27,38,45" (spaces around the numbers allowed) and the complementary's text, which
// may be empty. Returns the Spanish sentence that says what is wrong, or nothing.
std::optional<std::string> drawProblem(const std::string& numbers, const std::string& complementary,
                                       Draw& draw);

// The prize categories, best first.
enum class HitClass { Six, FivePlusComplementary, Five, Four, Three, None };

HitClass hitClassOf(const Draw& draw, const Combination& combination);
// "6 aciertos", "5 aciertos y el complementario", "5 aciertos", "4 aciertos", "3 aciertos".
std::string hitClassName(HitClass hitClass);
// How many of the draw's six numbers a class stands for.
int hitsOf(HitClass hitClass);

inline constexpr int kHitClasses = 5;  // Six .. Three

struct DrawTally {
    ReadFacts facts;
    std::array<std::uint64_t, kHitClasses> counts{};  // by HitClass
};

struct DrawHit {
    std::uint64_t line;
    Combination combination;
    HitClass hitClass;
};

// Checks every combination of the file against the draw; onHit hears each line of 3 hits or more,
// in line order. Throws runtime::Failure when the file cannot be read.
DrawTally checkDraw(const std::string& fileName, const Draw& draw,
                    const std::function<void(const DrawHit&)>& onHit);

// "03 11 19 27 38 45": the numbers as the file gives them, two digits each.
std::string combinationText(const Combination& combination);
// The draw the same way, with " + C 10" for the complementary.
std::string drawText(const Draw& draw);

}  // namespace vexaro::engine
