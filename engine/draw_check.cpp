#include "engine/draw_check.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "runtime/messages.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

// A whole number of 1 or 2 digits, spaces around it allowed; 0 when it is not one.
int numberIn(std::string_view text) {
    const std::string_view trimmed = runtime::trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    // Failure is -1, so a typed 0 still counts as a number and gets the out-of-range message.
    // Comparing stop with end refuses text such as "7a", where parsing ends early.
    if (trimmed.empty() || trimmed.size() > 2 || error != std::errc() || stop != end) return -1;
    return value;
}

// Pads to two digits, 7 giving "07"; the number must lie in 0 to 99.
std::string twoDigitText(int number) {
    return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// The pieces of a draw as players write it: separated by commas, or, in a text without any, by the
// first of ; - / it holds ("3-11-19-27-38-45"), or else by blanks ("3 11 19 27 38 45").
std::vector<std::string_view> drawPieces(std::string_view numbers) {
    std::vector<std::string_view> pieces;
    char separator = ',';
    if (numbers.find(',') == std::string_view::npos) {
        const std::size_t other = numbers.find_first_of(";-/");
        separator = other == std::string_view::npos ? ' ' : numbers[other];
    }
    if (separator == ' ') {
        constexpr std::string_view kBlanks = " \t";
        std::string_view rest = runtime::trim(numbers);
        for (;;) {
            const std::size_t end = rest.find_first_of(kBlanks);
            pieces.push_back(rest.substr(0, end));
            if (end == std::string_view::npos) return pieces;
            rest = rest.substr(rest.find_first_not_of(kBlanks, end));
        }
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = numbers.find(separator, start);
        pieces.push_back(
            numbers.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> drawProblem(const std::string& numbers, const std::string& complementary,
                                       Draw& draw) {
    Draw result;
    int count = 0;
    for (const std::string_view piece : drawPieces(numbers)) {
        if (count == kCombinationSize)
            return "El sorteo tiene más de seis números: escriba seis, separados por comas.";
        const int number = numberIn(piece);
        if (number < 0) {
            if (std::string(runtime::trim(piece)).empty())
                return "Falta un número del sorteo: escriba seis, separados por comas.";
            return runtime::messages::quoted(runtime::trim(piece)) +
                   " no es un número del sorteo: escriba seis números de 1 a 49.";
        }
        if (number < 1 || number > kHighestNumber)
            return "El número " + std::to_string(number) + " del sorteo está fuera de 1 a 49.";
        const std::uint64_t bit = std::uint64_t{1} << number;
        if (result.mask & bit) return "El número " + std::to_string(number) + " está dos veces en el sorteo.";
        result.mask |= bit;
        result.numbers[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(number);
    }
    if (count < kCombinationSize)
        return "El sorteo tiene " + std::to_string(count) + (count == 1 ? " número" : " números") +
               ": escriba seis, separados por comas.";
    if (!runtime::trim(complementary).empty()) {
        const int number = numberIn(complementary);
        if (number < 0)
            return runtime::messages::quoted(runtime::trim(complementary)) +
                   " no es un número: el complementario es un número de 1 a 49.";
        if (number < 1 || number > kHighestNumber)
            return "El complementario " + std::to_string(number) + " está fuera de 1 a 49.";
        if (result.mask & (std::uint64_t{1} << number))
            return "El complementario " + std::to_string(number) + " es uno de los seis números del sorteo.";
        result.complementary = static_cast<std::uint8_t>(number);
    }
    draw = result;
    return std::nullopt;
}

namespace {

// The class of a combination that holds hits of the draw's six numbers, and the complementary or not.
HitClass classOfHits(unsigned hits, bool complementary) {
    switch (hits) {
        case 6:
            return HitClass::Six;
        case 5:
            return complementary ? HitClass::FivePlusComplementary : HitClass::Five;
        case 4:
            return HitClass::Four;
        case 3:
            return HitClass::Three;
        default:
            return HitClass::None;
    }
}

// Bit n for the complementary n; none when the draw has none.
std::uint64_t complementaryBit(const Draw& draw) {
    return draw.complementary ? std::uint64_t{1} << *draw.complementary : 0;
}

}  // namespace

HitClass hitClassOf(const Draw& draw, const Combination& combination) {
    return classOfHits(detail::bitCount(combination.mask & draw.mask),
                       (combination.mask & complementaryBit(draw)) != 0);
}

std::string hitClassName(HitClass hitClass) {
    switch (hitClass) {
        case HitClass::Six:
            return "6 aciertos";
        case HitClass::FivePlusComplementary:
            return "5 aciertos y el complementario";
        case HitClass::Five:
            return "5 aciertos";
        case HitClass::Four:
            return "4 aciertos";
        case HitClass::Three:
            return "3 aciertos";
        case HitClass::None:
            break;
    }
    return "menos de 3 aciertos";
}

int hitsOf(HitClass hitClass) {
    // Indexed by the enumerator's value, so the entries must follow the order of HitClass. Both
    // five-hit classes give 5, and None gives 0 whatever the real count was.
    static constexpr int kHits[] = {6, 5, 5, 4, 3, 0};
    return kHits[static_cast<int>(hitClass)];
}

namespace {

// The hits of each run of combinations, from the bits of its numbers that the draw's mask holds:
// those of the first five counted once. Most runs hit fewer than 3 whatever their sixth numbers
// are, and are passed over whole.
class HitCounter {
  public:
    HitCounter(const Draw& draw, DrawTally& tally, const std::function<void(const DrawHit&)>& onHit)
        : tally_(&tally), onHit_(&onHit), drawMask_(draw.mask), complementaryBit_(complementaryBit(draw)) {
        for (const std::uint8_t n : draw.numbers) inDraw_[n] = 1;
    }

    void run(const CombinationRun& run) {
        // One load a number, where a bit count of the masks would be a dozen steps; the first four's
        // hits are those of the run before when its first four are the same, as from run to run of a
        // file written in order.
        std::uint32_t four = 0;
        std::memcpy(&four, run.prefix, sizeof four);
        if (four != four_) {
            four_ = four;
            fourHits_ = 0;
            for (int k = 0; k < kPrefixSize - 1; ++k) fourHits_ += inDraw_[run.prefix[k]];
        }
        const unsigned prefixHits = fourHits_ + inDraw_[run.prefix[kPrefixSize - 1]];
        if (prefixHits + 1 < 3 || (prefixHits + 1 == 3 && (run.lastsMask & drawMask_) == 0)) return;
        for (std::uint32_t i = 0; i < run.count; ++i) {
            // The hits known already: no bit count of the masks, no call for each line listed.
            const auto hits = static_cast<unsigned>(prefixHits + (drawMask_ >> run.lasts[i] & 1));
            if (hits < 3) continue;
            const Combination combination = run.combination(i);
            const HitClass hitClass = classOfHits(hits, (combination.mask & complementaryBit_) != 0);
            ++tally_->counts[static_cast<std::size_t>(hitClass)];
            (*onHit_)(DrawHit{run.line(i), combination, hitClass});
        }
    }

  private:
    DrawTally* tally_;
    const std::function<void(const DrawHit&)>* onHit_;
    std::uint64_t drawMask_;
    std::uint64_t complementaryBit_;
    std::array<std::uint8_t, 256> inDraw_{};  // 1 for each of the draw's numbers
    std::uint32_t four_ = 0;                  // the first four numbers of the run before, a byte each
    unsigned fourHits_ = 0;                   // and how many of them the draw holds (0 0 0 0: none)
};

}  // namespace

DrawTally checkDraw(const std::string& fileName, const Draw& draw,
                    const std::function<void(const DrawHit&)>& onHit) {
    DrawTally tally;
    HitCounter counter(draw, tally, onHit);
    tally.facts = readCombinations(fileName, counter);
    return tally;
}

std::string combinationText(const Combination& combination) {
    std::string text;
    for (int k = 0; k < kCombinationSize; ++k) {
        if (k > 0) text += ' ';
        text += twoDigitText(combination.numbers[k]);
    }
    return text;
}

std::string drawText(const Draw& draw) {
    std::string text;
    for (int k = 0; k < kCombinationSize; ++k) {
        if (k > 0) text += ' ';
        text += twoDigitText(draw.numbers[static_cast<std::size_t>(k)]);
    }
    // The complementary follows the six numbers, for example " + C 09" for 9.
    if (draw.complementary) text += " + C " + twoDigitText(*draw.complementary);
    return text;
}

}  // namespace vexaro::engine
