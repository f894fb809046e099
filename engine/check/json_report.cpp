/*
 * Streams the findings as JSON while the check runs, so the commas and brackets depend on state
 * kept between calls. begin opens a file's object and its "findings" array, finding adds an
 * element, and end closes the array, adds notes and totals and closes the object. fail ends the
 * object with an error instead, whether or not begin has run. files_, open_ and firstFinding_
 * record what has been written, and in the Document layout finish must come last to close the
 * outer array.
 */
#include "engine/check/json_report.h"

#include <cstdio>

#include "engine/check/check_texts.h"
#include "engine/check/utf8_text.h"
#include "engine/format/recognition.h"
#include "runtime/printable_name.h"

namespace vexaro::check {

namespace {

// This key also names the kind's count in the objects that end writes, so a script can match the
// two.
std::string_view kindKey(FaultKind kind) {
    return rowOf(kind).key;
}

}  // namespace

// Steps over whole sequences and stops at the first position where utf8Length finds none. Empty
// text counts as valid.
bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The result is valid UTF-8 whatever bytes come in, because stray ones are converted one at a
// time. Quotes, backslashes and control characters are escaped, as a JSON string requires; 0x7F is
// escaped as well, although JSON would accept it.
std::string jsonString(std::string_view text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    json += "\\\"";
                    break;
                case '\\':
                    json += "\\\\";
                    break;
                case '\n':
                    json += "\\n";
                    break;
                case '\r':
                    json += "\\r";
                    break;
                case '\t':
                    json += "\\t";
                    break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                        json += escaped;
                    } else {
                        json += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        const std::size_t length = utf8Length(text, i);
        char32_t point = 0;
        // point is used when both decoders agree on the length; otherwise the sequence is copied
        // unchanged.
        if (length > 0 && runtime::decodeCharacter(text.substr(i), point) == length &&
            runtime::isShownEscaped(point)) {
            // An invisible or reversing character: spelled out, so that no reader shows it as nothing.
            const auto unit = [&json](unsigned value) {
                json += "\\u";
                // Takes four bits at a time, highest first, so 0x200B is written as 200b with its
                // leading digits in place.
                for (int shift = 12; shift >= 0; shift -= 4)
                    json += "0123456789abcdef"[(value >> shift) & 15];
            };
            if (point < 0x10000) {
                unit(static_cast<unsigned>(point));
            } else {
                unit(0xD800 + ((static_cast<unsigned>(point) - 0x10000) >> 10));
                unit(0xDC00 + ((static_cast<unsigned>(point) - 0x10000) & 0x3FF));
            }
            i += length;
        } else if (length > 0) {
            json.append(text, i, length);
            i += length;
        } else {
            // Latin-1 byte 0xF1 becomes 0xC3 0xB1, the UTF-8 form of the same code point.
            json += static_cast<char>(0xC0 | (c >> 6));
            json += static_cast<char>(0x80 | (c & 0x3F));
            ++i;
        }
    }
    return json + "\"";
}

// In the Document layout the first file also opens the outer array and later ones start with a
// comma; in the Lines layout the line break from closeFile separates them. The object is left
// open, so whatever the caller adds next must begin with a comma.
void JsonReport::openFile(const std::string& fileName) {
    if (layout_ == JsonLayout::Document) out_ << (files_ == 0 ? "{\"files\":[" : ",");
    ++files_;
    out_ << "{\"file\":" << jsonString(fileName);
    // "file" shows a Latin-1 name readably; these bytes are the name to open it by.
    if (!isValidUtf8(fileName)) {
        out_ << ",\"fileBytes\":[";
        // Going through unsigned char keeps bytes from 0x80 up positive where char is signed, and
        // the second cast prints a number instead of a character: 0xF1 appears as 241.
        for (std::size_t i = 0; i < fileName.size(); ++i)
            out_ << (i == 0 ? "" : ",") << static_cast<unsigned>(static_cast<unsigned char>(fileName[i]));
        out_ << ']';
    }
}

void JsonReport::closeFile() {
    out_ << (layout_ == JsonLayout::Lines ? "}\n" : "}");
    open_ = false;
}

// Call it once, after the last file is closed. With no files at all it still writes a complete
// document, {"files":[]}.
void JsonReport::finish() {
    if (layout_ != JsonLayout::Document) return;
    if (files_ == 0) out_ << "{\"files\":[";
    out_ << "]}\n";
}

// Leaves the "findings" array open; finding, end and fail all rely on that.
void JsonReport::begin(const FileHeading& heading) {
    heading_ = heading;
    open_ = true;
    firstFinding_ = true;
    openFile(heading.fileName);
    // The key tells how to read the number after it: the exact length of the first line, or a
    // length that the line is known to exceed.
    out_ << ",\"format\":\"" << engine::formatName(heading.format) << "\",\"formatFrom\":\""
         << (heading.forced ? "option" : "firstLine")
         << (heading.firstLineLonger ? "\",\"firstLineLongerThan\":" : "\",\"firstLineLength\":")
         << heading.firstLineLength;
    if (heading.firstLineNumber > 1) out_ << ",\"formatLine\":" << heading.firstLineNumber;
    out_ << ",\"findings\":[";
}

// The members common to all findings come first, then those that the kind gives a meaning to. The
// same Finding field can change its key with the format.
void JsonReport::finding(const Finding& finding) {
    out_ << (firstFinding_ ? "" : ",") << "{\"line\":" << finding.line << ",\"kind\":\""
         << kindKey(finding.kind) << "\",\"severity\":\""
         << (rowOf(finding.kind).severity == Severity::Fault ? "fault" : "warning") << '"';
    firstFinding_ = false;
    const bool legal = heading_.format == FileFormat::Legal;
    switch (finding.kind) {
        case FaultKind::LineLayout:
            out_ << ",\"length\":" << finding.length;
            // Column 0 means that no offending character was recorded, so the member is left out.
            if (finding.column != 0) out_ << ",\"column\":" << finding.column;
            break;
        case FaultKind::EmptyLine:
            break;
        case FaultKind::NumberOutOfRange:
        case FaultKind::NumberRepeated:
            // value is an 8-bit integer, which a stream would print as a character without the
            // cast.
            out_ << ",\"number\":" << static_cast<unsigned>(finding.value);
            if (legal) out_ << ",\"column\":" << finding.column;
            if (finding.kind == FaultKind::NumberRepeated) {
                // For LEGAL files the earlier number is found by its column, otherwise by its
                // line, hence the two keys.
                out_ << (legal ? ",\"earlierColumn\":" : ",\"earlierLine\":") << finding.earlier;
            }
            break;
        case FaultKind::CombinationRepeated:
            out_ << ",\"earlierLine\":" << finding.earlier;
            break;
        case FaultKind::ShortCombination:
            out_ << ",\"numbers\":" << static_cast<unsigned>(finding.value);
            break;
        case FaultKind::LineEnd:
            out_ << ",\"lineEnd\":\"" << (finding.value == 2 ? "cr" : "lf") << '"';
            break;
        default:
            // The line, the kind and the message say all there is.
            break;
    }
    out_ << ",\"message\":" << jsonString(texts::findingText(heading_.format, finding)) << '}';
}

void JsonReport::end(const CheckSummary& summary) {
    // Faults and warnings together: 12 counted with 10 listed gives 2. The subtraction is
    // unsigned, so listed must not exceed the count.
    out_ << "],\"unlisted\":" << summary.faultCount() - summary.listed
         << ",\"unlistedFaults\":" << texts::unlistedFaults(summary) << ",\"notes\":[";
    const char* separator = "";
    for (const texts::Note& note : texts::notes(summary, heading_.format)) {
        out_ << separator << "{\"line\":" << note.line << ",\"kind\":\"" << note.kind
             << "\",\"message\":" << jsonString(note.text) << '}';
        separator = ",";
    }
    const CombinationTally& combinations = summary.combinations;
    const LineEndTally& ends = summary.lineEnds;
    out_ << "],\"combinations\":" << combinations.read
         << ",\"combinationsWithoutFault\":" << combinations.withoutFault
         << ",\"faultCount\":" << summary.rejectingCount() << ",\"warningCount\":" << summary.warningCount();
    // Each kind under its severity: "faults" adds up to faultCount, "warnings" to warningCount.
    for (const Severity severity : {Severity::Fault, Severity::Warning}) {
        // The second round's text also closes the first object; the brace that closes "warnings"
        // comes after the loop.
        out_ << (severity == Severity::Fault ? ",\"faults\":{" : "},\"warnings\":{");
        const char* comma = "";
        for (std::size_t kind = 0; kind < kFaultKindCount; ++kind) {
            // Kinds with a count of 0 are written too, so a script finds the same keys in the
            // result of each completed check.
            if (kFaultKinds[kind].severity != severity) continue;
            out_ << comma << '"' << kFaultKinds[kind].key << "\":" << summary.faults[kind];
            comma = ",";
        }
    }
    out_ << "},\"unorderedCombinations\":" << combinations.unordered << ",\"lines\":" << ends.lines
         << ",\"lineEnds\":{\"crLf\":" << ends.crLf << ",\"lfOnly\":" << ends.lfOnly
         << ",\"crOnly\":" << ends.crOnly << ",\"missingFinal\":" << (ends.missingFinal ? "true" : "false")
         << "},\"byteOrderMark\":" << (ends.byteOrderMark ? "true" : "false")
         << ",\"utf16\":" << (ends.utf16 ? "true" : "false");
    closeFile();
}

// After begin, the open "findings" array is closed first and the findings already written stay in
// the object. Without begin, the object holds just the file's name and the error. Either way the
// totals from end are absent.
void JsonReport::fail(const std::string& fileName, const std::string& message) {
    if (open_) {
        out_ << "],";
    } else {
        openFile(fileName);
        out_ << ',';
    }
    out_ << "\"error\":" << jsonString(message);
    closeFile();
}

}  // namespace vexaro::check
