// How the window runs a handler: a failure stops the handler, and its message is what the user
// is shown; the program goes on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vexaro::engine {

// Runs body and returns the message of the failure that stopped it, or nothing when it ran to its
// end. Any other exception is given a Spanish message of its own.
std::optional<std::string> failureMessageOf(const std::function<void()>& body);

}  // namespace vexaro::engine
