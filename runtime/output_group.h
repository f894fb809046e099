// Outputs written one after another and put in place together, once every one is whole: more of them
// than may stay open at once (a split of a file into ten thousand parts). Each is written to a
// temporary file, closed, and remembered by name and identity; none reaches its target before
// place(). The group holds one locked file of its own for all of them, which keeps their temporary
// files from other runs' clearing up of leftovers (temporary_names.h) while it lasts; once it is gone
// or unlocked (a run killed), the next run's clearing up removes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/locked_temporary.h"
#include "runtime/open_folder.h"
#include "runtime/output_file.h"

namespace vexaro::runtime {

class OutputGroup {
  public:
    // The group's own file goes beside `besideFile` (a path), in `folder` when given (that file's
    // folder, open), and is named for it. Throws Failure when it cannot be made.
    OutputGroup(const std::string& besideFile, SharedFolder folder);
    // Removes every temporary file not put in place (only those still its own), then the group's.
    ~OutputGroup();
    OutputGroup(const OutputGroup&) = delete;
    OutputGroup& operator=(const OutputGroup&) = delete;

    // The next output, for the target `fileName` in the group's folder: one at a time, written
    // until finish(). Throws Failure as OutputFile does.
    OutputFile& start(std::string fileName);
    // The output started last, whole: flushed, closed and remembered. Throws Failure.
    void finish();
    std::size_t size() const { return held_.size(); }

    // Every output on the disk first, then each put in place in order, output i under targetOf(i)
    // (every target checked before the first rename); placed(name) is told of each, and the folder
    // is synced once after the last. Throws Failure: the outputs already placed stay, the others are
    // removed with the group.
    void place(const std::function<std::string(std::size_t)>& targetOf,
               const std::function<void(const std::string&)>& placed);

  private:
    OutputFile::Held held(std::size_t member) const;
    int syncUnsynced();  // 0, or the error of the sync that failed
    void removeUnplaced() noexcept;

    SharedFolder folder_;
    std::string besideFile_;
    LockedTemporary group_;
    std::unique_ptr<OutputFile> writing_;
    // Of each output closed, in order: 32 bytes an output, whatever its size.
    std::vector<FileIdentity> held_;
    std::size_t placed_ = 0;    // held_[0, placed_) are in place
    std::size_t unsynced_ = 0;  // outputs closed without a sync of their own, for syncFileSystem
};

}  // namespace vexaro::runtime
