#include "runtime/output_group.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "runtime/failure.h"
#include "runtime/live_temporaries.h"
#include "runtime/messages.h"
#include "runtime/path_parts.h"
#include "runtime/system_calls.h"
#include "runtime/temporary_names.h"

namespace vexaro::runtime {

namespace {
constexpr std::size_t kSyncedEachAtMost = 16;
}  // namespace

OutputGroup::OutputGroup(const std::string& besideFile, SharedFolder folder)
    : folder_(std::move(folder)), besideFile_(besideFile) {
    SystemCalls& calls = systemCalls();
    if (!folder_) {
        const int fd = calls.openFolder(folderOf(besideFile_).c_str());
        if (fd < 0) throw Failure(messages::cannotCreate(besideFile_, errno));
        folder_ = std::make_shared<const OpenFolder>(fd);
    }
    removeStaleTemporaryFiles(folder_->fd(), besideFile_);
    // Created and locked before any member exists, removed only after every one is gone: a member
    // is never without a live group while its run lasts. Only this file is entered for signals, with
    // the count of its members, which a signal removes with it (what one leaves all the same, the
    // next run removes). Made as a
    // new output is, so that another user's run clearing up the folder may open it and judge.
    group_ = createLockedTemporary(folder_->fd(), besideFile_,
                                   besideFile_.size() - nameOf(besideFile_).size(), 0666);
}

OutputGroup::~OutputGroup() {
    removeUnplaced();
}

OutputFile& OutputGroup::start(std::string fileName) {
    setLiveMembers(group_.liveSlot, held_.size() + 1);  // before the member's file exists
    writing_ = std::make_unique<OutputFile>(
        std::move(fileName), folder_, OutputFile::Member{temporaryMemberName(group_.name, held_.size())});
    return *writing_;
}

void OutputGroup::finish() {
    // Where a whole file system can be synced the syncs wait until place(), so that the cut goes on
    // while the system writes the outputs out (each has been on its way since its first flush).
    // Elsewhere each output is synced as it closes, while it is still open for writing.
    if (systemCalls().syncsFileSystems()) {
        ++unsynced_;
    } else {
        writing_->sync();
    }
    const OutputFile::Held closed = writing_->release();
    writing_.reset();
    held_.push_back(closed.identity);
}

int OutputGroup::syncUnsynced() {
    SystemCalls& calls = systemCalls();
    // Many outputs: one sync of the file system is much quicker than one of each
    // (bench/beyond/many_parts.sh); a few: a sync of each, which finds little left to write and never
    // waits for whatever else is waiting to be written there.
    if (unsynced_ > kSyncedEachAtMost) return calls.syncFileSystem(folder_->fd()) == 0 ? 0 : errno;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        // Through a descriptor of its own: the sync of a file takes what was written through any.
        const int fd =
            calls.openAt(folder_->fd(), temporaryMemberName(group_.name, i).c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (fd < 0) return errno;
        const int synced = calls.fsync(fd);
        const int error = errno;
        calls.close(fd);
        if (synced != 0) return error;
    }
    return 0;
}

OutputFile::Held OutputGroup::held(std::size_t member) const {
    return {temporaryMemberName(group_.name, member), held_[member]};
}

void OutputGroup::place(const std::function<std::string(std::size_t)>& targetOf,
                        const std::function<void(const std::string&)>& placed) {
    SystemCalls& calls = systemCalls();
    if (unsynced_ > 0) {
        const int error = syncUnsynced();
        if (error != 0) {
            removeUnplaced();
            throw Failure(messages::cannotWrite(targetOf(0), error));
        }
    }
    // Every target may take its output, and every output is still there, before the first rename.
    for (std::size_t i = 0; i < held_.size(); ++i) OutputFile(targetOf(i), folder_, held(i)).release();
    try {
        for (; placed_ < held_.size(); ++placed_) {
            OutputFile output(targetOf(placed_), folder_, held(placed_));
            output.commit(false);
            placed(output.fileName());
        }
    } catch (const Failure&) {
        calls.fsync(folder_->fd());
        throw;
    }
    calls.fsync(folder_->fd());
}

void OutputGroup::removeUnplaced() noexcept {
    if (writing_) writing_->abandon();
    writing_.reset();
    SystemCalls& calls = systemCalls();
    for (std::size_t i = placed_; i < held_.size(); ++i) {
        const std::string name = temporaryMemberName(group_.name, i);
        // Only while the name still holds the file written: anything else there is not ours.
        if (stillHolds(calls, folder_->fd(), name, held_[i])) calls.unlinkAt(folder_->fd(), name.c_str());
    }
    held_.clear();
    placed_ = 0;
    unsynced_ = 0;
    if (group_.fd >= 0) {
        if (stillThere(calls, folder_->fd(), group_.name, group_.fd))
            calls.unlinkAt(folder_->fd(), group_.name.c_str());
        calls.close(group_.fd);
        group_.fd = -1;
        unmarkLive(group_.liveSlot);
        group_.liveSlot = -1;
        noteOwnChangeBeside(besideFile_);
    }
}

}  // namespace vexaro::runtime
