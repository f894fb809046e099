// The one failure type of the runtime: a file operation that cannot be carried out.
// It carries a complete Spanish sentence for the user, naming the file and the cause.
#pragma once

#include <stdexcept>
#include <string>

namespace vexaro::runtime {

class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vexaro::runtime
