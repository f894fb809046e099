// The command-line tool's stand-in for the window: it keeps the captions and button states the
// handlers set, and shows message boxes on the terminal.
#pragma once

#include <ostream>
#include <string>

#include "engine/window_port.h"
#include "runtime/message_box.h"

namespace vexaro::cli {

class CliWindow : public engine::WindowPort, public runtime::MessageBoxLayer {
  public:
    explicit CliWindow(std::ostream& errors) : errors_(errors) {}

    void choose(std::string fileName) { chosen_ = std::move(fileName); }
    // The answer to "convert a file with faults anyway?": yes with --force. The offer to save a
    // report is always declined: check --html writes it.
    void convertFaulty(bool yes) { convertFaulty_ = yes; }
    const std::string& label2() const { return label2_; }
    const std::string& label3() const { return label3_; }
    const std::string& label4() const { return label4_; }
    bool command1Enabled() const { return command1Enabled_; }
    bool command3Enabled() const { return command3Enabled_; }

    std::string chosenFileName() const override { return chosen_; }
    void setLabel2Caption(const std::string& caption) override { label2_ = caption; }
    void setLabel3Caption(const std::string& caption) override { label3_ = caption; }
    void setLabel4Caption(const std::string& caption) override { label4_ = caption; }
    void setCommand1Enabled(bool enabled) override { command1Enabled_ = enabled; }
    void setCommand3Enabled(bool enabled) override { command3Enabled_ = enabled; }
    void refreshFileList() override {}
    runtime::MessageBoxLayer& messageBox() override { return *this; }

    // A failure goes to standard error after "vexaro-cli: "; the naming warning is kept until the
    // conversion it comes before is made; other boxes are not shown, and questions are answered.
    int show(std::string_view prompt, int style, std::string_view title) override;

    // The naming warning kept, on standard error, its carriage returns as line feeds; once a run.
    void showNamingWarning();
    // The conversion was refused or failed: the warning about its name is not shown.
    void dropNamingWarning() { pendingWarning_.clear(); }

  private:
    std::ostream& errors_;
    std::string chosen_;
    std::string label2_;
    std::string label3_;
    std::string label4_;
    bool command1Enabled_ = false;
    bool command3Enabled_ = false;
    bool warningShown_ = false;
    std::string pendingWarning_;
    bool convertFaulty_ = false;
};

}  // namespace vexaro::cli
