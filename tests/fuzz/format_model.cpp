/*
 * Works out from a whole file held in one string what a conversion or a verification has to give.
 * korvalToLegal, legalToKorval and verify first drop a leading byte-order mark; korvalToLegal then
 * walks the bytes itself, field by field, while the other two work on the lines that linesOf cuts.
 * Those lines are views into the caller's bytes, so the bytes must outlive them. No state is kept
 * between calls: the answer is the returned struct, where ok stays false and failure holds the
 * message when the input is refused.
 */
#include "tests/fuzz/format_model.h"

#include <algorithm>
#include <cmath>

#include "runtime/buffer_sizes.h"

namespace vexaro::fuzz::model {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string quoted(const std::string& name) {
    return "«" + name + "»";
}

// A field that reads as a whole number (a sign, then digits) in its plain decimal form; the
// field itself otherwise.
std::string asGeneralValue(const std::string& field) {
    // Index of the first character after the sign: "+007" gives "7" and "-012" gives "-12".
    std::size_t at = 0;
    bool negative = false;
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
        negative = field[0] == '-';
        at = 1;
    }
    // An empty field or a lone sign has no digits to read and is given back as it stands.
    if (at == field.size()) return field;
    for (std::size_t i = at; i < field.size(); ++i) {
        if (!isDigit(field[i])) return field;
    }
    while (at + 1 < field.size() && field[at] == '0') ++at;
    // The loop above stops before the last character, so a zero value keeps one digit: "000"
    // becomes "0".
    const std::string digits = field.substr(at);
    // A zero loses its minus sign: "-00" gives "0".
    return (negative && digits != "0" ? "-" : "") + digits;
}

std::string trimSpaces(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string_view withoutMark(std::string_view bytes) {
    // On input shorter than three bytes substr gives what there is, which cannot equal the mark.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

std::vector<std::string_view> linesOf(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        lines.push_back(bytes.substr(at, end - at));
        if (end == bytes.size()) break;
        // CR LF is stepped over as one line end, so "a\r\n\r\nb" gives "a", an empty line and "b".
        at = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

Conversion korvalToLegal(const std::string& name, std::string_view bytes, std::size_t maxField) {
    Conversion result;
    bytes = withoutMark(bytes);
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::string line;
        std::array<std::string, 6> texts;
        for (int k = 0; k < 6; ++k) {
            // The outer loop has already made sure of a byte for the first field, so only later
            // ones can be missing. "1,2,3" uses up its bytes with the third field and fails here
            // with k at 3.
            if (k > 0 && at == bytes.size()) {
                result.failure = "El archivo " + quoted(name) +
                                 " termina a mitad de una combinación: la última solo tiene " +
                                 std::to_string(k) + (k == 1 ? " número" : " números") +
                                 " de los 6. No se ha escrito ningún archivo.";
                return result;
            }
            while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
            const std::size_t start = at;
            while (at < bytes.size() && bytes[at] != ',' && bytes[at] != '\r' && bytes[at] != '\n') ++at;
            std::string field(bytes.substr(start, at - start));
            // Measured after the leading blanks are skipped but before the trailing ones are
            // dropped, so blanks after a number count towards the limit.
            if (field.size() > maxField) {
                result.failure = "El archivo " + quoted(name) + " contiene un dato de más de " +
                                 std::to_string(maxField) +
                                 " caracteres seguidos: no es un archivo de combinaciones.";
                return result;
            }
            if (at < bytes.size()) {
                at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
            }
            while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
            // The sixth field stays text: "007" becomes "7" in the first five places and then
            // "07", but remains "007" in the sixth.
            std::string text = k < 5 ? asGeneralValue(field) : field;
            if (text.size() == 1) text = "0" + text;
            texts[k] = trimSpaces(text);
            line += texts[k];
        }
        // The written line end is CR LF whatever ended the fields that were read: "1,2,3,4,5,6"
        // gives "010203040506" and CR LF.
        result.output += line + "\r\n";
        result.last = texts;
        result.wroteAny = true;
    }
    result.ok = true;
    return result;
}

Conversion legalToKorval(std::string_view bytes) {
    Conversion result;
    bytes = withoutMark(bytes);
    for (const std::string_view line : linesOf(bytes)) {
        for (std::size_t k = 0; k < 6; ++k) {
            // The guard is needed because substr throws when it starts past the end. A short line
            // gives short or empty pieces, "0102030" giving "01", "02", "03", "0" and two empty
            // ones; characters after the twelfth are ignored.
            const std::string piece(2 * k < line.size() ? line.substr(2 * k, 2) : std::string_view());
            result.output += piece + "\r\n";
            result.last[k] = piece;
        }
        result.wroteAny = true;
    }
    result.ok = true;
    return result;
}

Verification verify(const std::string& name, std::string_view bytes) {
    Verification result;
    bytes = withoutMark(bytes);
    if (bytes.empty()) {
        result.failure = "El archivo " + quoted(name) + " está vacío: no contiene ninguna combinación.";
        return result;
    }
    const std::vector<std::string_view> lines = linesOf(bytes);
    // Past the empty lines at the start, as far as the buffer shows the line after them.
    const std::size_t looked =
        std::min<std::size_t>({bytes.size(), 4096, runtime::buffer_sizes::kInput - 3 - 64 - 2});
    std::size_t at = 0;
    std::size_t skipped = 0;
    while (at < looked && (bytes[at] == '\r' || bytes[at] == '\n')) {
        // CR LF must count as one here just as in linesOf, because skipped is used below as an
        // index into lines.
        at += bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
        ++skipped;
    }
    // Stopping at the limit while still on a line end counts as not found; first is then empty and
    // the file is taken as KORVAL.
    const bool found = at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n';
    const std::string_view first = found ? lines[skipped] : std::string_view();
    result.legal = first.size() > 3;
    result.firstLine = std::string(first.substr(0, 64));
    std::int64_t nonEmpty = 0;
    for (const std::string_view line : lines) nonEmpty += line.empty() ? 0 : 1;
    // The default rounding of nearbyint is to the nearest, halves to even.
    result.count = result.legal ? nonEmpty : static_cast<std::int64_t>(std::nearbyint(nonEmpty / 6.0));
    result.label2 = result.legal ? "  El archivo " + name + " contiene combinaciones en el formato LEGAL"
                                 : " El archivo " + name + " contiene combinaciones en el formato KORVAL";
    result.label3 = " Combinaciones de 6/49 validadas en " + name + " :  " + std::to_string(result.count);
    result.ok = true;
    return result;
}

}  // namespace vexaro::fuzz::model
