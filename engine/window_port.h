// What the engine needs of the window. The Qt window implements it; tests and the command-line
// tool use stand-ins of their own.
#pragma once

#include <string>

#include "runtime/message_box.h"

namespace vexaro::engine {

class WindowPort {
  public:
    virtual ~WindowPort() = default;

    // The name of the entry selected in File1, without folder; empty when none is.
    virtual std::string chosenFileName() const = 0;
    virtual void setLabel2Caption(const std::string& caption) = 0;
    virtual void setLabel3Caption(const std::string& caption) = 0;
    // The verdict of the last verification, in the line that first shows the folder warning.
    virtual void setLabel4Caption(const std::string& caption) = 0;
    virtual void setCommand1Enabled(bool enabled) = 0;
    virtual void setCommand3Enabled(bool enabled) = 0;
    // Reads the start folder again and rebuilds File1.
    virtual void refreshFileList() = 0;
    virtual runtime::MessageBoxLayer& messageBox() = 0;
};

}  // namespace vexaro::engine
