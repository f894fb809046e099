// A general value: empty, a number or a text. It converts between them on use: empty reads as the
// empty text, a number as its plain decimal text.
#pragma once

#include <string>
#include <string_view>

namespace vexaro::engine {

class GeneralValue {
  public:
    enum class Kind { Empty, Number, Text };

    GeneralValue() = default;
    static GeneralValue ofText(std::string_view text) { return GeneralValue(Kind::Text, std::string(text)); }
    // Receives a field read from a file: a field that reads as a whole number is held as that
    // number, any other field as its characters.
    static GeneralValue ofField(std::string_view field);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    // The value as a text: "" when empty, the number's plain decimal form ("05" gives "5").
    const std::string& text() const { return text_; }

    friend bool operator==(const GeneralValue&, const GeneralValue&) = default;

  private:
    GeneralValue(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_ = Kind::Empty;
    std::string text_;
};

// The plain decimal form of a field that reads as a whole number (an optional sign, then digits),
// written into `out`; returns false for any other field. "007" gives "7", "-0" gives "0".
bool numberTextOf(std::string_view field, std::string& out);

}  // namespace vexaro::engine
