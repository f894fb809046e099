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

// Moves a folder's last write time one second on, as a change by another program would. (The C
// library's utime cannot open a folder on Windows.)
void moveFolderTimeOn(const std::string& folder);

// Sets or clears a file's read-only attribute.
void setReadOnly(const std::string& name, bool readOnly);

}  // namespace vexaro::testing
