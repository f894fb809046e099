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
#include "engine/texts.h"
#include "runtime/failure.h"
#include "runtime/file_status.h"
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

// A pipe or a device is read once, by the conversion: it cannot be checked before.
bool readableTwice(const std::string& fileName) {
    return runtime::fileStatus(fileName).kind == runtime::FileKind::Regular;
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

    // First pass: the length of the first line decides the format.
    channels_.openInput(state_.inputChannel(), state_.selectedFile);
    const FirstLine first = peekFirstLine(channels_.input(state_.inputChannel()));
    state_.lineBuffer = first.head;
    channels_.close(state_.inputChannel());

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

    // Second pass: the lines that hold at least one character, from the first line on, counted
    // on the check's read of the file, which says what is in the lines. A read that fails
    // part-way leaves the count at 0 and the last verdict as it was.
    state_.comboCount = 0;
    check::SourceVerdict verdict = check::judgeSource(state_.selectedFile);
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

void FormHandlers::saveReport(const std::string& reportName) {
    // Written whole, then put in place as a conversion's output is; a failure leaves nothing.
    std::ostringstream page;
    check::HtmlReport report(page, check::factsOf(state_.selectedFile));
    check::CheckOptions options;
    options.maxFaults = check::kHtmlListed;
    options.accept = runtime::InputFile::Accept::RegularFile;
    {
        // Made before the file is read, so that it knows the file it must never replace.
        runtime::OutputFile output(reportName);
        check::checkFile(state_.selectedFile, options, report);
        output.write(page.view());
        output.commit();
    }
    if (opener_ != nullptr) opener_->openDocument(reportName);
}

bool FormHandlers::confirmConversion(CombinationFormat writes) {
    verdict_.reset();
    if (!readableTwice(state_.selectedFile)) return true;
    // A file the check cannot take (empty, gone) goes to the conversion, which says why in its words.
    if (failureMessageOf([&] { verdict_ = check::judgeSource(state_.selectedFile); })) return true;
    if (!verdict_->faulty()) return true;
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

void FormHandlers::openConversionOutput() {
    if (outputTarget_.standardOutput)
        channels_.openStandardOutput(state_.outputChannel());
    else
        channels_.openOutput(state_.outputChannel(), state_.outputFile);
}

void FormHandlers::convertSelected(std::string_view suffix, Converter converter,
                                   const LastCombination& keep) {
    state_.outputFile = outputNameFor(suffix);
    requireVerifiedFile();
    declined_ = false;
    const CombinationFormat writes =
        suffix == texts::kLegalSuffix ? CombinationFormat::Legal : CombinationFormat::Korval;
    if (!confirmConversion(writes)) {
        declined_ = true;
        return;
    }
    // A conversion reads its file once, so a pipe will do; the verification before it takes
    // regular files only.
    channels_.openInput(state_.inputChannel(), state_.selectedFile, runtime::InputFile::Accept::PipeToo);
    openConversionOutput();
    const auto last =
        converter(channels_.input(state_.inputChannel()), channels_.output(state_.outputChannel()));
    if (last) keep(*last);
    channels_.close(state_.inputChannel());
    channels_.close(state_.outputChannel());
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
    window_.messageBox().show(texts::warningPrompt(), runtime::MessageBoxStyle::kInformation,
                              texts::kWarningTitle);
    convertSelected(texts::kKorvalSuffix, &convertLegalToKorval, [this](const CombinationTexts& last) {
        state_.num1 = GeneralValue::ofText(last[0]);
        state_.num2 = GeneralValue::ofText(last[1]);
        state_.num3 = GeneralValue::ofText(last[2]);
        state_.num4 = GeneralValue::ofText(last[3]);
        state_.num5 = GeneralValue::ofText(last[4]);
        state_.num6 = last[5];
        state_.lineBuffer.clear();
        for (const std::string& piece : last) state_.lineBuffer += piece;
    });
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
