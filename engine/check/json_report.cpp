#include "engine/check/json_report.h"

#include <cstdio>

#include "engine/check/check_texts.h"
#include "engine/check/utf8_text.h"

namespace vexaro::check {

namespace {

std::string_view kindKey(FaultKind kind) {
    return rowOf(kind).key;
}

}  // namespace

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
                    if (c < 0x20) {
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
        if (length > 0) {
            json.append(text, i, length);
            i += length;
        } else {
            json += static_cast<char>(0xC0 | (c >> 6));
            json += static_cast<char>(0x80 | (c & 0x3F));
            ++i;
        }
    }
    return json + "\"";
}

void JsonReport::begin(const FileHeading& heading) {
    heading_ = heading;
    open_ = true;
    firstFinding_ = true;
    out_ << "{\"file\":" << jsonString(heading.fileName) << ",\"format\":\""
         << texts::formatName(heading.format) << "\",\"formatFrom\":\""
         << (heading.forced ? "option" : "firstLine")
         << (heading.firstLineLonger ? "\",\"firstLineLongerThan\":" : "\",\"firstLineLength\":")
         << heading.firstLineLength << ",\"findings\":[";
}

void JsonReport::finding(const Finding& finding) {
    out_ << (firstFinding_ ? "" : ",") << "{\"line\":" << finding.line << ",\"kind\":\""
         << kindKey(finding.kind) << '"';
    firstFinding_ = false;
    const bool legal = heading_.format == FileFormat::Legal;
    switch (finding.kind) {
        case FaultKind::LineLayout:
            out_ << ",\"length\":" << finding.length;
            if (finding.column != 0) out_ << ",\"column\":" << finding.column;
            break;
        case FaultKind::EmptyLine:
            break;
        case FaultKind::NumberOutOfRange:
        case FaultKind::NumberRepeated:
            out_ << ",\"number\":" << static_cast<unsigned>(finding.value);
            if (legal) out_ << ",\"column\":" << finding.column;
            if (finding.kind == FaultKind::NumberRepeated) {
                out_ << (legal ? ",\"earlierColumn\":" : ",\"earlierLine\":") << finding.earlier;
            }
            break;
        case FaultKind::CombinationRepeated:
            out_ << ",\"earlierLine\":" << finding.earlier;
            break;
        case FaultKind::ShortCombination:
            out_ << ",\"numbers\":" << static_cast<unsigned>(finding.value);
            break;
    }
    out_ << ",\"message\":" << jsonString(texts::findingText(heading_.format, finding)) << '}';
}

void JsonReport::end(const CheckSummary& summary) {
    out_ << "],\"unlisted\":" << summary.faultCount() - summary.listed << ",\"notes\":[";
    const char* separator = "";
    for (const texts::Note& note : texts::notes(summary)) {
        out_ << separator << "{\"line\":" << note.line << ",\"kind\":\"" << note.kind
             << "\",\"message\":" << jsonString(note.text) << '}';
        separator = ",";
    }
    const CombinationTally& combinations = summary.combinations;
    const LineEndTally& ends = summary.lineEnds;
    out_ << "],\"combinations\":" << combinations.read
         << ",\"combinationsWithoutFault\":" << combinations.withoutFault
         << ",\"faultCount\":" << summary.rejectingCount()
         << ",\"warningCount\":" << summary.faultCount() - summary.rejectingCount() << ",\"faults\":{";
    for (std::size_t kind = 0; kind < kFaultKindCount; ++kind) {
        out_ << (kind == 0 ? "" : ",") << '"' << kFaultKinds[kind].key << "\":" << summary.faults[kind];
    }
    out_ << "},\"unorderedCombinations\":" << combinations.unordered << ",\"lines\":" << ends.lines
         << ",\"lineEnds\":{\"crLf\":" << ends.crLf << ",\"lfOnly\":" << ends.lfOnly
         << ",\"crOnly\":" << ends.crOnly << ",\"missingFinal\":" << (ends.missingFinal ? "true" : "false")
         << "},\"byteOrderMark\":" << (ends.byteOrderMark ? "true" : "false") << "}\n";
    open_ = false;
}

void JsonReport::fail(const std::string& fileName, const std::string& message) {
    if (open_) {
        out_ << "],\"error\":" << jsonString(message) << "}\n";
    } else {
        out_ << "{\"file\":" << jsonString(fileName) << ",\"error\":" << jsonString(message) << "}\n";
    }
    open_ = false;
}

}  // namespace vexaro::check
