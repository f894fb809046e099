// Standard input replaced by a pipe holding given bytes, for tests of readers that take it.
#pragma once

#include <string>
#include <thread>

namespace vexaro::testing {

// Makes a pipe holding `bytes` (then closed, so a reader meets its end) the process's standard
// input for the object's lifetime.
class PipedStandardInput {
  public:
    explicit PipedStandardInput(const std::string& bytes);
    ~PipedStandardInput();
    PipedStandardInput(const PipedStandardInput&) = delete;
    PipedStandardInput& operator=(const PipedStandardInput&) = delete;

  private:
    int saved_;
    std::thread writer_;
};

}  // namespace vexaro::testing
