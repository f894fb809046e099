// What other programs and the user do to files on Windows, for the tests of how VEXARO copes.
#pragma once

#include <string>

namespace vexaro::testing {

// Holds a file open with no sharing at all, as some programs do, for the object's lifetime: no
// one else may read, write, rename or delete it meanwhile.
class HeldOpenFile {
  public:
    explicit HeldOpenFile(const std::string& name);
    ~HeldOpenFile();
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

  private:
    void* handle_;
};

// Sets or clears a file's read-only attribute.
void setReadOnly(const std::string& name, bool readOnly);

}  // namespace vexaro::testing
