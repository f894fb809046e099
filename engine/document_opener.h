// Asks the desktop to show a document that the program has written, such as a check report.
#pragma once

#include <string>

namespace vexaro::engine {

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // fileName is in the start folder. Throws runtime::Failure when the desktop cannot be asked or
    // cannot show it.
    virtual void openDocument(const std::string& fileName) = 0;
};

}  // namespace vexaro::engine
