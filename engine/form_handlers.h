// The event handlers of the window's file operations. Each runs to its end on the window's one
// thread; they share data only through FormState and reach the window through WindowPort.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/check/source_verdict.h"
#include "engine/combination_text.h"
#include "engine/document_opener.h"
#include "engine/form_state.h"
#include "engine/format/combination_format.h"
#include "engine/statistics.h"
#include "engine/window_port.h"
#include "runtime/channels.h"
#include "runtime/file_status.h"

namespace vexaro::engine {

class FormHandlers {
  public:
    FormHandlers(FormState& state, WindowPort& window, runtime::ChannelTable& channels)
        : state_(state), window_(window), channels_(channels) {}

    // Once, when the window has been loaded: stores the first free channel number.
    void Form_Load();
    // A click in the file list: closes both channels, which are closed at rest.
    void File1_Click();
    // Verification: recognises the chosen file's format, counts its combinations and enables
    // the one conversion that applies; then checks the file, and when it has faults says so in a
    // box that offers to save the report NOMBRE.informe.html and open it.
    void Command2_Click();
    // KORVAL to LEGAL: writes selectedFile + ".ASC". A file with faults is converted only when
    // the user says so.
    void Command1_Click();
    // LEGAL to KORVAL, after the naming warning: writes selectedFile + ".LOT", asking first about
    // faults as Command1_Click does.
    void Command3_Click();
    // The quick help.
    void Command4_Click();

    // Where the conversions write instead of selectedFile + ".ASC" or ".LOT": a file, still
    // written beside it and renamed, or standard output. The window never sets one.
    struct OutputTarget {
        std::string fileName;
        bool standardOutput = false;
    };
    void setOutputTarget(OutputTarget target) { outputTarget_ = std::move(target); }
    // Whether the verification also keeps what the report a Yes to its box saves is made of (the
    // findings it lists, the statistics it ends with), so that the report needs no second read.
    // The window keeps it; the command line, which answers No, is spared the statistics' work.
    void keepReportOfVerification(bool keep) { keepReport_ = keep; }

    // Runs a handler as the window does: a failure closes every channel still open, discarding
    // any output not yet complete, and is shown in a message box; the program goes on.
    // Returns false when the handler failed.
    bool runGuarded(void (FormHandlers::*handler)());

    // The format a conversion takes, from the first line of the file it reads: a file of the
    // other format is not converted and wrongFormat() says what it holds. The window sets none.
    void requireFormat(std::optional<CombinationFormat> format) { requiredFormat_ = format; }
    const std::optional<CombinationFormat>& wrongFormat() const { return wrongFormat_; }

    // Who opens the report once saved; without one it is saved only.
    void setDocumentOpener(DocumentOpener* opener) { opener_ = opener; }

    // The check of the file last verified or converted; empty before, or when it could not be run.
    const std::optional<check::SourceVerdict>& lastVerdict() const { return verdict_; }
    // True when the last conversion stopped at the fault question, writing nothing.
    bool conversionDeclined() const { return declined_; }

  private:
    using Converter = std::optional<CombinationTexts> (*)(runtime::InputFile&, runtime::OutputFile&);
    using LastCombination = std::function<void(const CombinationTexts&)>;

    void requireVerifiedFile() const;
    std::string outputNameFor(std::string_view suffix) const;
    void openConversionOutput(const runtime::InputFile& input);
    // Both conversions: from selectedFile to selectedFile + suffix, in one read that checks the
    // file as it converts it; the fault question comes before the output is put in place, and
    // keep receives the last combination written, before the channels close.
    // announce, when given, runs once the file is found of the required format, before any output.
    void convertSelected(std::string_view suffix, Converter converter, const LastCombination& keep,
                         const std::function<void()>& announce = {});
    // False when the file has faults and the user would rather not convert it into `writes`.
    bool confirmConversion(CombinationFormat writes);
    void saveReport(const std::string& reportName);

    FormState& state_;
    WindowPort& window_;
    runtime::ChannelTable& channels_;
    OutputTarget outputTarget_;
    DocumentOpener* opener_ = nullptr;
    std::optional<check::SourceVerdict> verdict_;
    runtime::FileStatus verifiedStatus_;            // the file the verification read, as it stood then
    std::optional<Statistics> verifiedStatistics_;  // worked out on that read
    bool keepReport_ = true;
    bool declined_ = false;
    std::optional<CombinationFormat> requiredFormat_;
    std::optional<CombinationFormat> wrongFormat_;
};

}  // namespace vexaro::engine
