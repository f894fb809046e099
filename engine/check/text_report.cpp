#include "engine/check/text_report.h"

#include "engine/check/check_texts.h"

namespace vexaro::check {

void TextReport::begin(const FileHeading& heading) {
    heading_ = heading;
    out_ << heading_.fileName << ": " << texts::formatLine(heading_) << '\n';
}

void TextReport::finding(const Finding& finding) {
    out_ << heading_.fileName << ':' << finding.line << ": " << texts::findingText(heading_.format, finding)
         << '\n';
}

void TextReport::end(const CheckSummary& summary) {
    for (const texts::Note& note : texts::notes(summary)) {
        out_ << heading_.fileName << ':' << note.line << ": " << note.text << '\n';
    }
    const std::string unlisted = texts::unlistedText(summary);
    if (!unlisted.empty()) out_ << heading_.fileName << ": " << unlisted << '\n';
    out_ << heading_.fileName << ": " << texts::summaryText(summary) << '\n';
}

}  // namespace vexaro::check
