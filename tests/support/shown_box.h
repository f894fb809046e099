// A message box as a stand-in window or message box recorded it.
#pragma once

#include <string>

namespace vexaro::testing {

struct ShownBox {
    std::string prompt;
    int style = 0;
    std::string title;
};

}  // namespace vexaro::testing
