// An in-memory window for the handlers: it records captions, button states, refreshes and the
// message boxes shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/window_port.h"
#include "runtime/message_box.h"
#include "tests/support/shown_box.h"

namespace vexaro::testing {

class FakeWindow : public engine::WindowPort, public runtime::MessageBoxLayer {
  public:
    std::string chosen;
    std::string label2 = "FORMATO RECONOCIDO:";
    std::string label3 = "COMBINACIONES DE 6/49 VALIDADAS:";
    std::string label4 =
        "¡OJO!  VEXARO solo opera desde el directorio/carpeta en la que se inicie el programa";
    bool command1Enabled = false;
    bool command3Enabled = false;
    int refreshes = 0;
    std::vector<ShownBox> boxes;
    // What the user answers to the Yes/No boxes, in order; once used up, No.
    std::deque<int> answers;

    std::string chosenFileName() const override { return chosen; }
    void setLabel2Caption(const std::string& caption) override { label2 = caption; }
    void setLabel3Caption(const std::string& caption) override { label3 = caption; }
    void setLabel4Caption(const std::string& caption) override { label4 = caption; }
    void setCommand1Enabled(bool enabled) override { command1Enabled = enabled; }
    void setCommand3Enabled(bool enabled) override { command3Enabled = enabled; }
    void refreshFileList() override { ++refreshes; }
    runtime::MessageBoxLayer& messageBox() override { return *this; }
    int show(std::string_view prompt, int style, std::string_view title) override;
};

}  // namespace vexaro::testing
