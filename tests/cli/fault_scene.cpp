/*
 * Arranges a folder for a conversion run, starts the converter in it and compares what the run
 * leaves behind with what was arranged. The arranging methods write files and at the same time
 * record their bytes, mode, owner and kind in the scene; the expectation methods later read the
 * folder again and compare it with that record. Order therefore matters: a disk is mounted or the
 * folder deepened before files are written, and the source is named before it is written. Where
 * the machine lacks a feature, such as mounting, the reason goes into skipReason instead of
 * failing the test. A separate watcher uses inotify on its own thread to catch the mode and group
 * of a short-lived hidden file.
 */
#include "tests/cli/fault_scene.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "runtime/temporary_names.h"

namespace vexaro::cli {

namespace {

const std::string kCli = VEXARO_CLI_PATH;
const std::string kFoldingDisk = VEXARO_FOLDING_DISK_PATH;
// One combination is six CRLF lines of 4 bytes, 24 in all, so 500,000 of them make the 12 MB
// below. It converts to the single 14-byte line of kLegalLine.
const std::string kCombination = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
const std::string kLegalLine = "051223314049\r\n";
constexpr std::size_t kLargeCombinations = 500'000;  // 12 MB of KORVAL: tens of milliseconds to convert

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The size check demands at least one character between the dot and the suffix: ".a.tmp" matches,
// a bare ".tmp" does not.
bool isTemporaryName(const std::string& name) {
    return name.size() > 4 && name.front() == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// A folder that cannot be opened gives an empty list, not an error. The names are sorted because
// readdir promises no order and the result is compared with another sorted list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* listing = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
}

}  // namespace

Scene::Scene() {
    folder_ = (root_.path() / "d").string();
    std::filesystem::create_directory(folder_);
    ::chmod(folder_.c_str(), 0777);
    // The umask can only be read by setting it, so a value is put in and the real one restored at
    // once. finalMode and plantTarget work out the mode of a new file from it.
    umask_ = ::umask(022);
    ::umask(umask_);
}

Scene::~Scene() {
    ::chmod(folder_.c_str(), 0777);
    // Unmounting comes before the wait below, since the FUSE server ends only once its disk is
    // gone. MNT_DETACH lets it succeed even while something still uses the folder. The member
    // root_ is destroyed after this body, when the mount is no longer in the way.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    if (foldingDisk_ > 0) {
        // It ends once unmounted; one still serving a moment later is ended.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // With WNOHANG, 0 means the server is still running; its pid or an error ends the loop.
        while (::waitpid(foldingDisk_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ::kill(foldingDisk_, SIGKILL);
                ::waitpid(foldingDisk_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

void Scene::mountFoldingDisk() {
    int ready[2];
    // Close-on-exec keeps the pipe's own descriptors out of the server, which holds just the
    // copies that dup2 puts on 1 and 2. With the parent's write end closed too, a server that dies
    // gives end of file below instead of an endless read.
    if (::pipe2(ready, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe: " << std::strerror(errno);
    const pid_t server = ::fork();
    if (server == 0) {
        ::dup2(ready[1], 1);
        ::dup2(ready[1], 2);
        ::execl(kFoldingDisk.c_str(), kFoldingDisk.c_str(), folder_.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    std::string said;
    char piece[256];
    // Reads until a whole line has come or the server closes the pipe, since one read may return
    // only part of the line.
    for (ssize_t got;
         said.find('\n') == std::string::npos && (got = ::read(ready[0], piece, sizeof piece)) > 0;)
        said.append(piece, static_cast<std::size_t>(got));
    ::close(ready[0]);
    // Output and error text share the pipe, so a complaint from the server lands in the skip
    // reason. If the exec failed, nothing was said and the text after the colon is empty.
    if (said != "ready\n") {
        ::waitpid(server, nullptr, 0);
        skipReason = "no case-folding disk through FUSE here: " + said;
        return;
    }
    foldingDisk_ = server;
    mounted_ = true;
}

// Both names change together, as the target is the source's name with a suffix: "A.LOT" gives
// "A.LOT.ASC".
void Scene::nameSource(const std::string& name) {
    source_ = name;
    target_ = name + ".ASC";
}

// Builds the source and the conversion expected from it out of the same count, so the two agree: 2
// combinations give 48 source bytes and 28 converted ones.
void Scene::writeSource(std::size_t combinations) {
    sourceBytes_ = repeated(kCombination, combinations);
    converted_ = repeated(kLegalLine, combinations);
    testing::writeFile(path(source_), sourceBytes_);
    ::chmod(path(source_).c_str(), 0644);
}

void Scene::writeLargeSourceAndOldTarget() {
    writeSource(kLargeCombinations);
    writeOldTarget(0640);
}

void Scene::writeOldTarget(mode_t mode) {
    oldTargetBytes_ = "010203040506\r\n";
    testing::writeFile(path(target_), oldTargetBytes_);
    ::chmod(path(target_).c_str(), mode);
    hasOldTarget_ = true;
    struct stat info {};
    ::lstat(path(target_).c_str(), &info);
    // Mode and owner are read back from the disk rather than taken from the argument, so later
    // checks compare with what the file system really stored.
    oldMode_ = info.st_mode & 07777;
    oldOwner_ = info.st_uid;
    oldGroup_ = info.st_gid;
}

void Scene::writeVictim() {
    // Names entered in untouched_ must keep these bytes and are also expected in the final
    // listing. The mode 0666 below means that permissions alone would not stop a write through a
    // link to this file.
    untouched_["VICTIM"] = "victim\r\n";
    testing::writeFile(path("VICTIM"), "victim\r\n");
    ::chmod(path("VICTIM").c_str(), 0666);
}

// A relative name resolves inside the scene's folder. hasOldTarget_ stays false, so finalMode
// expects the mode of a new file.
void Scene::linkTargetTo(const std::string& linked) {
    std::filesystem::create_symlink(linked, path(target_));
}

void Scene::setFolderMode(mode_t mode) {
    ::chmod(folder_.c_str(), mode);
}

// Needs writeOldTarget or makeSpecialTarget first, because oldMode_ is put back below. The one
// number serves as both user and group.
void Scene::giveTargetTo(uid_t owner) {
    if (::lchown(path(target_).c_str(), owner, owner) != 0)
        ADD_FAILURE() << "lchown: " << std::strerror(errno);
    // chown clears the setuid and setgid bits; put the arranged mode back.
    ::chmod(path(target_).c_str(), oldMode_);
    oldOwner_ = owner;
    oldGroup_ = owner;
}

// The tmpfs covers what the folder held before, so this must come before files are written. If
// mounting fails, mounted_ stays false and the destructor unmounts nothing.
void Scene::mountSmallDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        skipReason = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

void Scene::growDisk(std::size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    // MS_REMOUNT changes the size limit in place and keeps the files already on the disk.
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT, options.c_str()) != 0)
        ADD_FAILURE() << "remount: " << std::strerror(errno);
}

void Scene::makeSpecialTarget(mode_t type) {
    const std::string name = path(target_);
    if (type == S_IFIFO && ::mkfifo(name.c_str(), 0644) != 0)
        ADD_FAILURE() << "mkfifo: " << std::strerror(errno);
    if (type == S_IFCHR && ::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        skipReason = std::string("cannot make a device here: ") + std::strerror(errno);
    if (type == S_IFSOCK) {
        // Bound, then closed: the socket stays in the folder as a name.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must leave room for its terminating zero, hence >= and the copy of one byte
        // less into a zeroed address.
        if (name.size() >= sizeof address.sun_path) ADD_FAILURE() << "socket path too long";
        std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "bind: " << std::strerror(errno);
        ::close(fd);
    }
    struct stat info {};
    ::lstat(name.c_str(), &info);
    // The kind is recorded so that expectOldTargetAsItWas can tell whether the same sort of file
    // is still there.
    oldType_ = info.st_mode & S_IFMT;
    oldMode_ = info.st_mode & 07777;
    oldOwner_ = info.st_uid;
    hasOldTarget_ = true;
}

void Scene::removeTarget() {
    ::unlink(path(target_).c_str());
    // With no old target, finalMode goes back to expecting a new file's mode.
    hasOldTarget_ = false;
    oldType_ = S_IFREG;
}

void Scene::linkToSource(const std::string& name) {
    std::filesystem::create_symlink(source_, path(name));
    // Copies the source's bytes as they are now, so writeSource must have run. Reading through the
    // link later must give the same bytes.
    untouched_[name] = sourceBytes_;
}

void Scene::plantTarget(uid_t planter, mode_t folderMode, uid_t folderOwner) {
    // user::rw-, user:<planter>:rw-, group::rw-, mask::rw-, other::rw-
    unsigned char list[] = {2, 0, 0,    0,    0x01, 0,    6,    0, 0xff, 0xff, 0xff, 0xff, 0x02, 0,    6,
                            0, 0, 0,    0,    0,    0x04, 0,    6, 0,    0xff, 0xff, 0xff, 0xff, 0x10, 0,
                            6, 0, 0xff, 0xff, 0xff, 0xff, 0x20, 0, 6,    0,    0xff, 0xff, 0xff, 0xff};
    // Bytes 16 to 19 are left zero in the table for the planter's id, the <planter> of the comment
    // above.
    std::memcpy(list + 16, &planter, sizeof planter);
    testing::writeFile(path(target_), "");
    if (::chown(path(target_).c_str(), planter, planter) != 0)
        ADD_FAILURE() << "chown: " << std::strerror(errno);
    if (::setxattr(path(target_).c_str(), "system.posix_acl_access", list, sizeof list, 0) != 0)
        skipReason = std::string("no access lists here: ") + std::strerror(errno);
    ::chmod(path(target_).c_str(), 0666);
    if (::chown(folder_.c_str(), folderOwner, 0) != 0) ADD_FAILURE() << "chown: " << std::strerror(errno);
    ::chmod(folder_.c_str(), folderMode);
    // The planted file is not recorded as an old target; these fields state the outcome instead.
    // With a umask of 022 the expected mode is 0666 less 022, that is 0644.
    expectedOwner = 0;
    expectedMode = static_cast<int>(0666 & ~umask_);
    expectNoAccessList = true;
}

// Call it after nameSource and before files are written, since path() and sourceArgument_ use the
// new folder from here on. The length asked for must exceed the present one by at least two bytes,
// for a slash and a name.
void Scene::deepenFolder(std::size_t bytes) {
    const std::string piece(200, 'c');
    std::string deep = folder_;
    // From a folder of 40 bytes to 500: two pieces of 201 bytes with their slashes give 442, a
    // third would pass 500, so a slash and 57 letters fill the rest. The last name never exceeds
    // 200 bytes, within the usual limit of 255 for one name.
    while (deep.size() + 1 + piece.size() < bytes) {
        deep.append(1, '/').append(piece);
        if (::mkdir(deep.c_str(), 0777) != 0) ADD_FAILURE() << "mkdir: " << std::strerror(errno);
    }
    deep.append(1, '/');
    deep.append(bytes - deep.size(), 'd');
    if (::mkdir(deep.c_str(), 0777) != 0) ADD_FAILURE() << "mkdir: " << std::strerror(errno);
    ::chmod(deep.c_str(), 0777);
    folder_ = deep;
    sourceArgument_ = folder_ + "/" + source_;
}

testing::ChildResult Scene::runCommand(const testing::ChildOptions& options) {
    if (!command.empty() && command.front() == "sh") {
        // The leading "sh" only selects this branch and is dropped; the remaining words become the
        // shell's own arguments. The copied options turn off asNobody without changing the
        // caller's.
        std::vector<std::string> arguments = command;
        arguments.erase(arguments.begin());
        testing::ChildOptions asRoot = options;
        asRoot.asNobody = false;
        ::setenv("CLI", kCli.c_str(), 1);
        return testing::Child("/bin/sh", arguments, asRoot).finish();
    }
    return testing::Child(kCli, command, options).finish();
}

testing::ChildOptions Scene::options(bool asNobody) {
    testing::ChildOptions options;
    options.folder = folder_;
    options.asNobody = asNobody;
    options.fileSizeLimit = fileSizeLimit;
    if (linkTemporaryNamesToVictim) {
        // The temporary names are worked out from the child's pid, so the links can only be made
        // once the child exists. The hook captures this, so the scene must outlive its use.
        options.beforeStart = [this](pid_t child) {
            for (unsigned counter = 0; counter < 4; ++counter) {
                const std::string name =
                    runtime::temporaryNameFor(target_, static_cast<runtime::ProcessId>(child), counter);
                std::filesystem::create_symlink("VICTIM", path(name));
            }
        };
        linkTemporaryNamesToVictim = false;  // only for the run into the fault
    }
    return options;
}

testing::ChildResult Scene::convert(const testing::ChildOptions& options) {
    return start(options)->finish();
}

// Returns while the child may still be running, so a test can act in the middle of a conversion;
// convert waits for the end. The "--" by convention ends the options, so a source name beginning
// with a dash is still meant as a file.
std::unique_ptr<testing::Child> Scene::start(const testing::ChildOptions& options) {
    return std::make_unique<testing::Child>(
        kCli, std::vector<std::string>{"to-legal", "--", sourceArgument_.empty() ? source_ : sourceArgument_},
        options);
}

bool Scene::waitForTemporaryFile(pid_t child) {
    // The conversion checks the whole file before it creates its temporary file; a watch that
    // never sleeps would keep it, slowed on this CPU, from getting there. Looking every 200 µs
    // still catches a conversion of tens of milliseconds near its start.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (hasTemporaryFile()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Zeroed first, because waitid with WNOHANG also returns 0 when no child has ended, and
        // si_pid then stays 0. WNOWAIT leaves the ended child to be reaped by its owner.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid != 0)
            return false;
    }
    return false;
}

bool Scene::hasTemporaryFile() const {
    const std::vector<std::string> names = namesIn(folder_);
    return std::any_of(names.begin(), names.end(), isTemporaryName);
}

// The target is expected in every case, along with the source and the untouched files. With a
// victim the text is "A.LOT\nA.LOT.ASC\nVICTIM\n", in the order namesIn gives.
std::string Scene::expectedListing() const {
    std::vector<std::string> names = {source_, target_};
    for (const auto& [name, bytes] : untouched_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return joined(names);
}

void Scene::expectSourceUntouched(const std::string& what) const {
    EXPECT_TRUE(testing::readFile(path(source_)) == sourceBytes_) << what << ": the source changed";
    for (const auto& [name, bytes] : untouched_)
        EXPECT_EQ(testing::readFile(path(name)), bytes) << what << ": " << name << " changed";
}

void Scene::expectOldTargetAsItWas(const std::string& what) const {
    ASSERT_TRUE(hasOldTarget_);
    struct stat info {};
    // lstat does not follow links, so a symbolic link now standing at the target's name shows up
    // as a change of kind.
    ASSERT_EQ(::lstat(path(target_).c_str(), &info), 0) << what;
    EXPECT_EQ(info.st_mode & S_IFMT, oldType_) << what << ": the old target is not of its kind any more";
    // Only a regular file is read: opening a FIFO that has no writer would block the test.
    if (oldType_ == S_IFREG) {
        EXPECT_EQ(testing::readFile(path(target_)), oldTargetBytes_) << what << ": the old target changed";
    }
    EXPECT_EQ(info.st_mode & 07777, oldMode_) << what << ": the old target's mode changed";
    EXPECT_EQ(info.st_uid, oldOwner_) << what;
}

// An explicit expectation comes first, then the old target's permission bits, then a new file's
// mode. Setuid, setgid and sticky bits are dropped: an old 04755 gives 0755, and
// expectTargetConverted compares all twelve bits, so a kept setuid bit fails.
int Scene::finalMode() const {
    if (expectedMode >= 0) return expectedMode;
    if (hasOldTarget_) return static_cast<int>(oldMode_ & 0777);
    return static_cast<int>(0666 & ~umask_);
}

void Scene::expectTargetConverted(const std::string& what) const {
    // Compared whole, without printing megabytes when they differ.
    const std::string bytes = testing::readFile(path(target_));
    EXPECT_TRUE(bytes == converted_) << what << ": the target holds " << bytes.size() << " bytes, not the "
                                     << converted_.size() << " of the conversion";
    struct stat info {};
    ASSERT_EQ(::lstat(path(target_).c_str(), &info), 0) << what;
    // The bytes above were read by path and may have come through a link; this requires the name
    // itself to be a regular file.
    EXPECT_TRUE(S_ISREG(info.st_mode)) << what << ": the target is not a regular file";
    EXPECT_EQ(static_cast<int>(info.st_mode & 07777), finalMode()) << what << ": mode of the new target";
    if (expectedOwner >= 0) {
        EXPECT_EQ(static_cast<int>(info.st_uid), expectedOwner) << what << ": owner of the new target";
        EXPECT_EQ(static_cast<int>(info.st_gid), expectedOwner) << what << ": group of the new target";
    }
    if (expectNoAccessList) {
        char list[256];
        EXPECT_LT(::lgetxattr(path(target_).c_str(), "system.posix_acl_access", list, sizeof list), 0)
            << what << ": the planted target's access list was kept";
    }
    for (const auto& [name, expected] : untouched_)
        EXPECT_EQ(testing::readFile(path(name)), expected) << what << ": " << name << " changed";
}

void Scene::expectNoTemporaryFile(const std::string& what) const {
    // Compares the whole listing, so any stray or absent name fails, not just a temporary one.
    EXPECT_EQ(joined(namesIn(folder_)), expectedListing()) << what;
}

TemporaryFileWatch::TemporaryFileWatch(const std::string& folder) : folder_(folder) {
    inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify_ < 0 || ::inotify_add_watch(inotify_, folder.c_str(), IN_CREATE) < 0)
        ADD_FAILURE() << "inotify: " << std::strerror(errno);
    // The watch is already in place when the thread starts, so a file created right after
    // construction waits in the queue even if the thread is slow to run.
    thread_ = std::thread([this] { watch(); });
}

TemporaryFileWatch::~TemporaryFileWatch() {
    // Joins the thread; destroying a std::thread that is still joinable would end the program.
    firstModeSeen();
}

int TemporaryFileWatch::firstModeSeen() {
    stop_ = true;
    // The join comes before the close so that the thread never polls a closed descriptor. Both
    // steps are guarded, so a second call just returns the same mode.
    if (thread_.joinable()) thread_.join();
    if (inotify_ >= 0) ::close(inotify_);
    inotify_ = -1;
    return mode_;
}

void TemporaryFileWatch::watch() {
    // The buffer is read as inotify_event records, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    while (!stop_ && mode_ < 0) {
        pollfd ready{inotify_, POLLIN, 0};
        // The 10 ms limit lets the loop notice stop_ when nothing is created.
        if (::poll(&ready, 1, 10) <= 0) continue;
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // One read may return several events; each is followed by len bytes of name, padding
            // included, so the step differs from event to event.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const std::string name = event->len > 0 ? event->name : "";
            struct stat info {};
            // A hidden file already gone when lstat looks is passed over, and the watch goes on to
            // the next.
            if (!name.empty() && name.front() == '.' && ::lstat((folder_ + "/" + name).c_str(), &info) == 0) {
                // The group is stored before the mode, so whoever sees a mode also finds its
                // group.
                group_ = static_cast<int>(info.st_gid);
                mode_ = static_cast<int>(info.st_mode & 07777);
                return;
            }
        }
    }
}

}  // namespace vexaro::cli
