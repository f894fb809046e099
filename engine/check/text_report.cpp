/*
 * Writes the results of a file to one stream, opening each line with the file's printable name.
 * begin must come first, because it stores the heading and the name that finding and end use. end
 * puts the summary last, after the notes and any unlisted text.
 */
#include "engine/check/text_report.h"

#include "engine/check/check_texts.h"
#include "runtime/printable_name.h"

namespace vexaro::check {

void TextReport::begin(const FileHeading& heading) {
    heading_ = heading;
    name_ = runtime::printableName(heading.fileName);
    out_ << name_ << ": " << texts::formatLine(heading_) << '\n';
}

void TextReport::finding(const Finding& finding) {
    out_ << name_ << ':' << finding.line << ": " << texts::findingText(heading_.format, finding) << '\n';
}

void TextReport::end(const CheckSummary& summary) {
    for (const texts::Note& note : texts::notes(summary, heading_.format)) {
        out_ << name_ << ':' << note.line << ": " << note.text << '\n';
    }
    const std::string unlisted = texts::unlistedText(summary);
    if (!unlisted.empty()) out_ << name_ << ": " << unlisted << '\n';
    out_ << name_ << ": " << texts::summaryText(summary) << '\n';
}

}  // namespace vexaro::check
