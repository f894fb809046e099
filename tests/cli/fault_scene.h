// The folder one row of the fault matrix works in: a KORVAL source, perhaps an old target, the
// files an attack points at, and the checks every row makes afterwards.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/files.h"

namespace vexaro::cli {

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& folder() const { return folder_; }
    const std::string& target() const { return target_; }

    // Arranging.
    void nameSource(const std::string& name);  // before writeSource
    void writeSource(std::size_t combinations);
    void writeLargeSourceAndOldTarget();  // large enough for a signal to land during the conversion
    void writeOldTarget(mode_t mode);
    void writeVictim();  // the file a symbolic link points at; must stay as it is
    void linkTargetTo(const std::string& linked);
    void setFolderMode(mode_t mode);
    void giveTargetTo(uid_t owner);
    void mountSmallDisk(std::size_t bytes);  // the folder becomes a tmpfs of that size; root only
    // The folder becomes a disk that folds case and reports an inode per spelling (FUSE); root only.
    void mountFoldingDisk();
    void growDisk(std::size_t bytes);
    // A FIFO, a socket or (root only) a character device at the target's name, for the old target.
    void makeSpecialTarget(mode_t type);
    void removeTarget();
    // A link to the source, which must keep leading to it.
    void linkToSource(const std::string& name);
    // The planter's empty 0666 target with an access list giving it rw-, in a folder of this mode
    // and owner; root only. The new target must then be root's, made as new.
    void plantTarget(uid_t planter, mode_t folderMode, uid_t folderOwner);
    // The folder moved down to a path of that many bytes; the source is then named by its whole path.
    void deepenFolder(std::size_t bytes);

    long long fileSizeLimit = -1;
    bool linkTemporaryNamesToVictim = false;
    int expectedMode = -1;   // of the new target; -1: the old target's, or 0666 less the umask
    int expectedOwner = -1;  // of the new target; -1: not checked
    bool expectNoAccessList = false;
    // Instead of to-legal on the source, for the run into the fault: vexaro-cli's arguments, or
    // with a first word "sh", a shell line run as root ($CLI is vexaro-cli).
    std::vector<std::string> command;
    int temporaryModeSeen = -1;
    int temporaryGroupSeen = -1;
    // The creator's own group must never have been able to read the temporary file.
    bool closedToTheCreatorsGroup = false;
    std::string skipReason;

    // Running vexaro-cli to-legal on the source.
    testing::ChildOptions options(bool asNobody);
    testing::ChildResult convert(const testing::ChildOptions& options);
    std::unique_ptr<testing::Child> start(const testing::ChildOptions& options);
    testing::ChildResult runCommand(const testing::ChildOptions& options);
    // Waits until a temporary file shows in the folder; false if the child ended first.
    bool waitForTemporaryFile(pid_t child);

    // Checking.
    bool hasTemporaryFile() const;
    void expectSourceUntouched(const std::string& what) const;
    void expectOldTargetAsItWas(const std::string& what) const;
    void expectTargetConverted(const std::string& what) const;
    void expectNoTemporaryFile(const std::string& what) const;
    int finalMode() const;

  private:
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::string expectedListing() const;

    testing::TemporaryFolder root_;
    std::string folder_;
    bool mounted_ = false;
    pid_t foldingDisk_ = -1;  // the FUSE server's process
    mode_t umask_ = 022;
    std::string source_ = "A.LOT";
    std::string target_ = "A.LOT.ASC";
    std::string sourceArgument_;  // how the command line names the source, when not by source_
    mode_t oldType_ = S_IFREG;
    std::string sourceBytes_;
    std::string converted_;
    bool hasOldTarget_ = false;
    std::string oldTargetBytes_;
    mode_t oldMode_ = 0;
    uid_t oldOwner_ = 0;
    gid_t oldGroup_ = 0;
    std::map<std::string, std::string> untouched_;
};

// Watches a folder from another thread and notes the mode of the first hidden file created in it,
// the moment it shows.
class TemporaryFileWatch {
  public:
    explicit TemporaryFileWatch(const std::string& folder);
    ~TemporaryFileWatch();
    TemporaryFileWatch(const TemporaryFileWatch&) = delete;
    TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;
    // Stops watching; the mode seen, or -1 if no hidden file was created.
    int firstModeSeen();
    int firstGroupSeen() const { return group_; }

  private:
    void watch();

    std::string folder_;
    int inotify_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> mode_{-1};
    std::atomic<int> group_{-1};
    std::thread thread_;
};

}  // namespace vexaro::cli
