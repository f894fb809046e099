/*
 * Works out from the whole input in memory what each remedy has to give, so that a run can be
 * compared with it. Both functions cut the bytes into lines, trim the blanks and turn what is left
 * into lists of numbers. A list that meets the rules adds its bytes to the output; any other
 * leaves its line number in setAside. Line numbers start at 1 and count blank lines too.
 */
#include "tests/fuzz/remedy_model.h"

#include <algorithm>
#include <set>

#include "tests/fuzz/format_model.h"

namespace vexaro::fuzz::model {

namespace {

std::string trimmed(std::string_view line) {
    std::string text(line);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// True for an empty text as well, so callers test the length themselves.
bool digitsOnly(const std::string& text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Six different numbers of 1 to 49.
bool goodSix(const std::vector<int>& numbers) {
    if (numbers.size() != 6) return false;
    std::set<int> seen;
    for (const int n : numbers) {
        // insert reports false for a number already seen, so one pass checks both the range and
        // the repeats.
        if (n < 1 || n > 49 || !seen.insert(n).second) return false;
    }
    return true;
}

// Holds for 0 to 99 only: 7 gives "07".
std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Sorts its own copy, so the caller's order stays. 5 1 3 2 6 4 gives "010203040506", the same key
// as any other order of those six, and with two digits for each number the keys sort as text in
// number order.
std::string keyOf(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    std::string key;
    for (const int n : numbers) key += twoDigits(n);
    return key;
}

}  // namespace

Remedy correctedCopy(std::string_view bytes, bool dropRepeats, std::size_t longest) {
    Remedy result;
    const std::vector<std::string_view> lines = linesOf(withoutMark(bytes));
    bool legal = false;
    bool found = false;
    for (const std::string_view line : lines) {
        // Tested before trimming: an overlong line settles the format as LEGAL even when it holds
        // nothing but blanks.
        if (line.size() > longest) {
            legal = found = true;
            break;
        }
        const std::string text = trimmed(line);
        if (text.empty()) continue;
        legal = text.size() > 3;
        found = true;
        break;
    }
    // No lines, or blank ones only: ok stays false and nothing is set aside.
    if (!found) return result;

    std::set<std::string> kept;
    std::uint64_t read = 0;
    // Both formats hand each combination to this one check, so faults and repeats are judged
    // alike. Repeats are found by sorted key, yet the bytes written are those in exact, with the
    // numbers in the order the file had them.
    const auto take = [&](const std::vector<int>& numbers, bool wellFormed, std::uint64_t line,
                          const std::string& exact) {
        ++read;
        const bool good = wellFormed && goodSix(numbers);
        if (good && !(dropRepeats && kept.count(keyOf(numbers)) > 0)) {
            kept.insert(keyOf(numbers));
            result.output += exact;
        } else {
            result.setAside.push_back(line);
        }
    };
    if (legal) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string text = trimmed(lines[i]);
            if (text.empty()) continue;
            std::vector<int> numbers;
            const bool wellFormed = text.size() == 12 && digitsOnly(text);
            if (wellFormed) {
                for (std::size_t k = 0; k < 6; ++k)
                    numbers.push_back((text[2 * k] - '0') * 10 + (text[2 * k + 1] - '0'));
            }
            // Faulty lines are passed on too, with an empty list, so that they are counted in read
            // and set aside.
            take(numbers, wellFormed, i + 1, text + "\r\n");
        }
    } else {
        std::vector<std::string> group;
        std::uint64_t first = 0;
        // Ends the current group whatever its state and empties it for the next. A bad line spoils
        // only its own group: the loop goes on, but wellFormed stays false and the group is set
        // aside under its first line.
        const auto close = [&] {
            std::vector<int> numbers;
            bool wellFormed = group.size() == 6;
            std::string exact;
            for (const std::string& text : group) {
                if (text.empty() || text.size() > 2 || !digitsOnly(text)) {
                    wellFormed = false;
                    continue;
                }
                // The text is one or two digits by now, so stoi can neither throw nor overflow;
                // "7" is written as "07".
                const int n = std::stoi(text);
                numbers.push_back(n);
                exact += twoDigits(n) + "\r\n";
            }
            take(numbers, wellFormed, first, exact);
            group.clear();
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string text = trimmed(lines[i]);
            // Blank lines are skipped only between groups. Once a group has begun, a blank one
            // fills one of its six places, so 1, 2, blank, 3, 4, 5 is a closed, faulty group and a
            // following 6 starts another.
            if (text.empty() && group.empty()) continue;
            if (group.empty()) first = i + 1;
            group.push_back(text);
            if (group.size() == 6) close();
        }
        // Fewer than six lines left at the end still count as a combination, which close finds too
        // short and sets aside.
        if (!group.empty()) close();
    }
    // Can still be false here: a file with one overlong line of blanks gets a format but no
    // combination.
    result.ok = read > 0;
    result.written = result.ok;
    return result;
}

Remedy importLoose(std::string_view bytes, bool force, bool expand, std::size_t longest) {
    Remedy result;
    const std::vector<std::string_view> lines = linesOf(withoutMark(bytes));
    std::uint64_t taken = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Cut first, trimmed after, so blanks left at the end by the cut go as well.
        const std::string text = trimmed(lines[i].substr(0, longest));
        if (text.empty()) continue;
        std::vector<int> numbers;
        bool readable = true;
        if (text.size() == 12 && digitsOnly(text)) {
            for (std::size_t k = 0; k < 6; ++k)
                numbers.push_back((text[2 * k] - '0') * 10 + (text[2 * k + 1] - '0'));
        } else {
            std::size_t p = 0;
            while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
                std::string digits;
                while (p < text.size() && text[p] >= '0' && text[p] <= '9') digits += text[p++];
                if (digits.size() > 2) readable = false;
                // Two digits at most are converted, so a very long run cannot overflow stoi;
                // readable is already false for it.
                numbers.push_back(std::stoi(digits.substr(0, 2)));
                while (p < text.size() &&
                       std::string_view(" \t,;-/.").find(text[p]) != std::string_view::npos)
                    ++p;
            }
            if (!readable || numbers.empty()) readable = false;
        }
        // The set drops repeats, so a size below count shows one: 1 2 3 4 5 6 6 has six different
        // numbers but a count of seven, and is refused even with expand.
        std::set<int> different(numbers.begin(), numbers.end());
        bool inRange = true;
        for (const int n : numbers) inRange &= n >= 1 && n <= 49;
        const std::size_t count = numbers.size();
        const bool multiple = expand && (count == 5 || (count >= 7 && count <= 11));
        if (!readable || !inRange || different.size() != count || !(count == 6 || multiple)) {
            result.setAside.push_back(i + 1);
            continue;
        }
        ++taken;
        // Six numbers keep the order of the line, while the expanded sets below are written in
        // ascending order.
        if (count == 6) {
            for (const int n : numbers) result.output += twoDigits(n);
            result.output += "\r\n";
            continue;
        }
        // Every set of six that holds the line's numbers (five) or is held by them (seven or
        // more), in ascending order: all of 1..49's sets of six, tried in order.
        std::vector<std::string> sets;
        const std::vector<int> sorted(different.begin(), different.end());
        std::vector<int> pool = sorted;
        // Five numbers leave 49 - 5 = 44 choices for the sixth, hence 44 lines.
        if (count == 5) {
            for (int extra = 1; extra <= 49; ++extra) {
                if (different.count(extra) > 0) continue;
                std::vector<int> six = sorted;
                six.push_back(extra);
                sets.push_back(keyOf(six));
            }
        } else {
            std::vector<bool> chosen(count, false);
            // With the six true values in front, chosen is the last of its arrangements in order,
            // so prev_permutation visits each one once: 7 sets for seven numbers, 462 for eleven.
            std::fill(chosen.begin(), chosen.begin() + 6, true);
            do {
                std::vector<int> six;
                for (std::size_t k = 0; k < count; ++k) {
                    if (chosen[k]) six.push_back(pool[k]);
                }
                sets.push_back(keyOf(six));
            } while (std::prev_permutation(chosen.begin(), chosen.end()));
        }
        std::sort(sets.begin(), sets.end());
        for (const std::string& set : sets) result.output += set + "\r\n";
    }
    // A file with refused lines only still ran to its end, so ok is true while written is false.
    // The output was built along the way and is dropped when a refusal without force keeps it from
    // being written.
    result.ok = taken > 0 || !result.setAside.empty();
    result.written = taken > 0 && (result.setAside.empty() || force);
    if (!result.written) result.output.clear();
    return result;
}

}  // namespace vexaro::fuzz::model
