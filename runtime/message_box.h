// The message box: a modal box with a prompt, an icon and buttons, chosen by a style code. The
// caller goes on only once the box is closed. Each carriage return in the prompt starts a line.
#pragma once

#include <string_view>

namespace vexaro::runtime {

namespace MessageBoxStyle {
constexpr int kCritical = 16;     // critical icon, OK button
constexpr int kInformation = 64;  // information icon, OK button
}  // namespace MessageBoxStyle

constexpr int kButtonOk = 1;

class MessageBoxLayer {
  public:
    virtual ~MessageBoxLayer() = default;
    // Shows the box and returns the code of the button that closed it.
    virtual int show(std::string_view prompt, int style, std::string_view title) = 0;
};

}  // namespace vexaro::runtime
