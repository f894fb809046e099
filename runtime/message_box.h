// The message box: a modal box with a prompt, an icon and buttons, chosen by a style code. The
// caller goes on only once the box is closed. Each carriage return in the prompt starts a line.
#pragma once

#include <string_view>

namespace vexaro::runtime {

namespace MessageBoxStyle {
constexpr int kCritical = 16;     // critical icon, OK button
constexpr int kInformation = 64;  // information icon, OK button
// Windows' own codes: MB_ICONEXCLAMATION | MB_YESNO, and with MB_DEFBUTTON2 so that No is the default.
constexpr int kExclamationYesNo = 48 | 4;
constexpr int kExclamationYesNoDefaultNo = 48 | 4 | 256;
}  // namespace MessageBoxStyle

constexpr int kButtonOk = 1;
constexpr int kButtonYes = 6;
constexpr int kButtonNo = 7;

// True for the styles that ask Yes or No.
constexpr bool asksYesNo(int style) {
    return (style & 0xF) == 4;
}
// True when No is the default answer.
constexpr bool defaultsToNo(int style) {
    return (style & 0xF00) == 256;
}

class MessageBoxLayer {
  public:
    virtual ~MessageBoxLayer() = default;
    // Shows the box and returns the code of the button that closed it.
    virtual int show(std::string_view prompt, int style, std::string_view title) = 0;
};

}  // namespace vexaro::runtime
