// A folder opened once, shared by the source read in it and the output written beside that source,
// so that a rename of the folder, or a link put in its place, cannot send either anywhere else.
#pragma once

#include <memory>

namespace vexaro::runtime {

class OpenFolder {
  public:
    explicit OpenFolder(int fd) : fd_(fd) {}
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return fd_; }

  private:
    int fd_;
};

using SharedFolder = std::shared_ptr<const OpenFolder>;

}  // namespace vexaro::runtime
