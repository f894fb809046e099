// The window's command line: --help and --version, answered before any display is needed, and
// the check of what is left once Qt has taken its own options (-platform, -display...): at most
// one existing file or folder to start in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexaro::ui {

// The text --help or --version print (on standard output, then the program ends with 0), or
// nothing when neither is asked for. Looked for before "--" only.
std::optional<std::string> answerForCommandLine(const std::vector<std::string>& arguments);

// Why the arguments cannot start the window, as the Spanish lines standard error and the message
// box show; empty when they can.
std::string refusalForCommandLine(const std::vector<std::string>& arguments);

// The arguments without a leading "--", which only ends the options.
std::vector<std::string> placeArguments(const std::vector<std::string>& arguments);

}  // namespace vexaro::ui
