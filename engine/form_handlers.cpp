#include "engine/form_handlers.h"

#include <sstream>

#include "engine/check/check_file.h"
#include "engine/check/html_report.h"
#include "engine/failure_guard.h"
#include "engine/format/first_line.h"
#include "engine/format/recognition.h"
#include "engine/korval_to_legal.h"
#include "engine/legal_to_korval.h"
#include "engine/remedy_offer.h"
#include "engine/source_texts.h"
#include "engine/statistics_section.h"
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/file_status.h"
#include "runtime/input_file.h"
#include "runtime/message_box.h"
#include "runtime/text.h"

namespace vexaro::engine {

namespace {

// The general value behind a text the KORVAL reader wrote: a number where the text is a number's
// plain form ("12"), otherwise the text itself (a padded "05" is a text).
GeneralValue writtenValue(const std::string& written) {
    GeneralValue value = GeneralValue::ofField(written);
    return value.isNumber() && value.text() == written ? value : GeneralValue::ofText(written);
}

}  // namespace

void FormHandlers::Form_Load() {
    state_.fileNumber = channels_.firstFree();
}

void FormHandlers::File1_Click() {
    channels_.close(state_.inputChannel());
    channels_.close(state_.outputChannel());
}

void FormHandlers::Command2_Click() {
    state_.fileNumber = channels_.firstFree();
    // The name as the list shows it: a file may well have spaces at its ends.
    state_.selectedFile = window_.chosenFileName();
    if (state_.selectedFile.empty()) return;

    // Before the open: a write from now on makes the saved report read the file again.
    verifiedStatus_ = runtime::fileStatus(state_.selectedFile);
    // One open and one read: the length of the first line decides the format, then the check
    // reads the file from its start.
    channels_.openInput(state_.inputChannel(), state_.selectedFile);
    runtime::InputFile& input = channels_.input(state_.inputChannel());
    const FirstLine first = peekFirstLine(input);
    state_.lineBuffer = first.head;

    if (formatOfFirstLine(first) == CombinationFormat::Legal) {
        window_.setLabel2Caption(std::string(texts::kLegalFormatBefore) + state_.selectedFile +
                                 std::string(texts::kLegalFormatAfter));
        state_.legalFlag = 1;
        window_.setCommand3Enabled(true);
        window_.setCommand1Enabled(false);
    } else {
        window_.setLabel2Caption(std::string(texts::kKorvalFormatBefore) + state_.selectedFile +
                                 std::string(texts::kKorvalFormatAfter));
        state_.legalFlag = 0;
        window_.setCommand1Enabled(true);
        window_.setCommand3Enabled(false);
    }

    // The lines that hold at least one character, from the first line on, counted on the
    // check's read of the file, which says what is in the lines. A read that fails part-way, or
    // a file that changes meanwhile, leaves the count at 0 and the last verdict as it was.
    state_.comboCount = 0;
    // As many findings kept as the report lists, and the statistics it ends with worked out on the
    // same read, so that a Yes to it needs no second read.
    verifiedStatistics_.reset();
    check::SourceVerdict verdict;
    if (keepReport_) {
        const check::FileHeading heading = check::headingOf(input);
        StatisticsFeed statistics(heading.fileName, heading.format);
        input.setTap(&statistics);
        verdict = check::judgeSource(input, check::kHtmlListed);
        input.setTap(nullptr);
        input.requireUnchanged();
        verifiedStatistics_ = statistics.finish();
    } else {
        verdict = check::judgeSource(input);
        input.requireUnchanged();
    }
    channels_.close(state_.inputChannel());
    state_.comboCount = static_cast<std::int64_t>(verdict.summary.lineEnds.nonEmptyLines);

    if (state_.legalFlag == 0) {
        // Six lines to a combination, rounded to the nearest whole number, halves to even.
        const std::int64_t whole = state_.comboCount / 6;
        const std::int64_t rest = state_.comboCount % 6;
        state_.comboCount = whole + ((rest > 3 || (rest == 3 && whole % 2 == 1)) ? 1 : 0);
    }
    window_.setLabel3Caption(texts::countCaption(state_.selectedFile, state_.comboCount, &verdict));
    // The verdict shows for both outcomes; only faults open a box.
    window_.setLabel4Caption(texts::verdictCaption(verdict));

    verdict_ = std::move(verdict);
    if (!verdict_->faulty()) return;
    const int answer =
        window_.messageBox().show(texts::faultBoxPrompt(state_.selectedFile, *verdict_),
                                  runtime::MessageBoxStyle::kExclamationYesNo, texts::kFaultTitle);
    if (answer == runtime::kButtonYes) saveReport(texts::reportName(state_.selectedFile));
    offerRemedy(state_.selectedFile, window_);
}

namespace {

// The same file, not written to since: what was read of it still holds.
bool unchangedSince(const runtime::FileStatus& before, const runtime::FileStatus& now) {
    return now.kind == runtime::FileKind::Regular && before.kind == now.kind && before.size == now.size &&
           before.writtenNanoseconds == now.writtenNanoseconds && before.volume == now.volume &&
           before.index == now.index;
}

}  // namespace

void FormHandlers::saveReport(const std::string& reportName) {
    // Written whole, then put in place as a conversion's output is; a failure leaves nothing.
    std::ostringstream page;
    check::HtmlReport html(page, check::factsOf(state_.selectedFile));
    {
        // Made before the file is read, so that it knows the file it must never replace.
        runtime::OutputFile output(reportName);
        // Open while the page is made, read or not: the page never takes the place of its file.
        const runtime::InputFile source(state_.selectedFile, runtime::InputFile::Accept::RegularFile);
        // From the verification's read when it kept all the page lists (no repeated combination,
        // whose first line one pass does not know, among them) and the file is as it was read.
        bool fromVerdict = false;
        if (verifiedStatistics_ &&
            unchangedSince(verifiedStatus_, runtime::fileStatus(state_.selectedFile))) {
            StatisticsSection report(html, *verifiedStatistics_);
            fromVerdict = check::reportVerdict(*verdict_, check::kHtmlListed, report);
        }
        if (!fromVerdict) {
            // The page ends with the file's statistics, from the check's own read.
            StatisticsSection report(html);
            check::CheckOptions options;
            options.maxFaults = check::kHtmlListed;
            options.accept = runtime::InputFile::Accept::RegularFile;
            options.tap = &report;
            check::checkFile(state_.selectedFile, options, report);
        }
        output.write(page.view());
        output.commit();
    }
    if (opener_ != nullptr) opener_->openDocument(reportName);
}

bool FormHandlers::confirmConversion(CombinationFormat writes) {
    if (!verdict_ || !verdict_->faulty()) return true;
    const int answer =
        window_.messageBox().show(texts::faultyConversionQuestion(state_.selectedFile, *verdict_, writes),
                                  runtime::MessageBoxStyle::kExclamationYesNoDefaultNo, texts::kFaultTitle);
    return answer == runtime::kButtonYes;
}

void FormHandlers::requireVerifiedFile() const {
    if (state_.selectedFile.empty()) throw runtime::Failure(texts::noVerifiedFile());
}

std::string FormHandlers::outputNameFor(std::string_view suffix) const {
    if (outputTarget_.standardOutput) return std::string(runtime::OutputFile::kStandardOutputName);
    if (!outputTarget_.fileName.empty()) return outputTarget_.fileName;
    return state_.selectedFile + std::string(suffix);
}

void FormHandlers::openConversionOutput(const runtime::InputFile& input) {
    if (outputTarget_.standardOutput) {
        channels_.openStandardOutput(state_.outputChannel());
    } else if (outputTarget_.fileName.empty() && input.folder()) {
        // Beside the file read, in the folder it was read from, whatever its path names now.
        channels_.openOutput(state_.outputChannel(), state_.outputFile, input.folder());
    } else {
        channels_.openOutput(state_.outputChannel(), state_.outputFile);
    }
}

void FormHandlers::convertSelected(std::string_view suffix, Converter converter, const LastCombination& keep,
                                   const std::function<void()>& announce) {
    state_.outputFile = outputNameFor(suffix);
    requireVerifiedFile();
    declined_ = false;
    wrongFormat_.reset();
    verdict_.reset();
    const int in = state_.inputChannel();
    const int out = state_.outputChannel();
    // One open of the file: a pipe will do, since it is read once.
    channels_.openInput(in, state_.selectedFile, runtime::InputFile::Accept::PipeToo);
    runtime::InputFile& input = channels_.input(in);
    // The check rides on the conversion's reads; an empty file (or one of the mark alone) has
    // nothing to check, and a conversion that takes one format only cannot tell an empty file's
    // (it fails as the verification does).
    std::optional<check::SourceCheck> check;
    const std::string_view start = input.peek(kByteOrderMarkSize + 1);
    const bool empty = start.empty() || start == std::string_view(kByteOrderMark, kByteOrderMarkSize);
    if (!empty || requiredFormat_) {
        const check::FileHeading heading = check::headingOf(input);
        if (requiredFormat_ && heading.format != *requiredFormat_) {
            wrongFormat_ = heading.format;
            channels_.close(in);
            return;
        }
        check.emplace(heading);
        input.setTap(&*check);
    }
    if (announce) announce();
    // A failure of the conversion (its output, or a file that ends inside a combination) waits
    // for the question: No shows nothing else, as if the question had come first. A failed read
    // leaves nothing to ask about.
    std::optional<std::string> failure;
    std::optional<CombinationTexts> last;
    try {
        openConversionOutput(input);
        last = converter(input, channels_.output(out));
    } catch (const runtime::Failure& caught) {
        if (input.readFailed()) throw;
        failure = caught.what();
        input.drain();
    }
    input.requireUnchanged();
    input.setTap(nullptr);
    if (check) verdict_ = check->finish();
    // Standard output cannot be held back: its bytes go out whole, and the faults after them.
    if (!failure && outputTarget_.standardOutput) channels_.output(out).commit();
    const CombinationFormat writes =
        suffix == texts::kLegalSuffix ? CombinationFormat::Legal : CombinationFormat::Korval;
    if (!confirmConversion(writes)) {
        declined_ = true;
        channels_.abandon(in);
        channels_.abandon(out);
        return;
    }
    if (failure) throw runtime::Failure(*failure);
    if (last) keep(*last);
    channels_.close(in);
    channels_.close(out);
    window_.refreshFileList();
}

void FormHandlers::Command1_Click() {
    convertSelected(texts::kLegalSuffix, &convertKorvalToLegal, [this](const CombinationTexts& last) {
        state_.num1 = writtenValue(last[0]);
        state_.num2 = writtenValue(last[1]);
        state_.num3 = writtenValue(last[2]);
        state_.num4 = writtenValue(last[3]);
        state_.num5 = writtenValue(last[4]);
        state_.num6 = last[5];
    });
}

void FormHandlers::Command3_Click() {
    const auto warn = [this] {
        window_.messageBox().show(texts::warningPrompt(), runtime::MessageBoxStyle::kInformation,
                                  texts::kWarningTitle);
    };
    // The window warns before it opens anything; a conversion that takes only LEGAL files warns
    // once its file is found to be one.
    if (!requiredFormat_) warn();
    const auto keep = [this](const CombinationTexts& last) {
        state_.num1 = GeneralValue::ofText(last[0]);
        state_.num2 = GeneralValue::ofText(last[1]);
        state_.num3 = GeneralValue::ofText(last[2]);
        state_.num4 = GeneralValue::ofText(last[3]);
        state_.num5 = GeneralValue::ofText(last[4]);
        state_.num6 = last[5];
        state_.lineBuffer.clear();
        for (const std::string& piece : last) state_.lineBuffer += piece;
    };
    convertSelected(texts::kKorvalSuffix, &convertLegalToKorval, keep,
                    requiredFormat_ ? std::function<void()>(warn) : std::function<void()>());
}

void FormHandlers::Command4_Click() {
    window_.messageBox().show(texts::helpPrompt(), runtime::MessageBoxStyle::kInformation, texts::kHelpTitle);
}

bool FormHandlers::runGuarded(void (FormHandlers::*handler)()) {
    const std::optional<std::string> message = failureMessageOf([&] { (this->*handler)(); });
    if (!message) return true;
    channels_.abandonAll();
    window_.messageBox().show(*message, runtime::MessageBoxStyle::kCritical, texts::kFailureTitle);
    return false;
}

}  // namespace vexaro::engine
