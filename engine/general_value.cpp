/*
 * Reduces a whole-number field to plain decimal text by handling its characters alone, so a number
 * of any length is kept exactly and cannot overflow.
 */
#include "engine/general_value.h"

namespace vexaro::engine {

bool numberTextOf(std::string_view field, std::string& out) {
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // A sign with no digits after it is not a number.
    if (field.empty()) return false;
    for (const char c : field) {
        if (c < '0' || c > '9') return false;
    }
    const std::size_t firstSignificant = field.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) {
        // The sign is dropped with the zeros, so "-000" and "0" become equal values.
        out.assign(1, '0');
        return true;
    }
    const std::string_view digits = field.substr(firstSignificant);
    out.assign(negative ? 1 : 0, '-');
    out.append(digits.data(), digits.size());
    return true;
}

GeneralValue GeneralValue::ofField(std::string_view field) {
    std::string number;
    if (numberTextOf(field, number)) return GeneralValue(Kind::Number, std::move(number));
    return ofText(field);
}

}  // namespace vexaro::engine
