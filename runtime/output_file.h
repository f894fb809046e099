// A file opened for output. Nothing reaches the target name until commit(): the bytes go to a
// temporary file beside it, which is flushed to disk and then renamed over the target. If
// anything fails, or the file is abandoned, the temporary file is removed and the target keeps
// what it held before. The same promises for every writer: the target is never a file this process
// reads (open when the output starts, or opened while it is written), nor anything but a regular
// file or a symbolic link (replaced, never followed); and in a folder others may write to, an old
// target someone else owns lends the new file neither its owner nor its rights.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/buffer_sizes.h"
#include "runtime/files_read.h"
#include "runtime/locked_temporary.h"
#include "runtime/open_folder.h"

namespace vexaro::runtime {

class OutputFile {
  public:
    static constexpr std::size_t kBufferSize = buffer_sizes::kOutput;
    // How messages name standard output.
    static constexpr std::string_view kStandardOutputName = "(salida estándar)";

    // Checks that the target may be replaced and creates the temporary file; throws Failure.
    // `beside`, when given, is the target's folder already open (that of the file the output is
    // made from), taken instead of opening the folder by its path again.
    explicit OutputFile(std::string fileName, SharedFolder beside = nullptr);
    // A member of a group of outputs (output_group.h): its temporary file is made under the bare name
    // `temporaryName`, new, neither locked nor entered for signals; the group's locked file stands
    // for it. The folder has been cleared of leftovers by the group.
    struct Member {
        std::string temporaryName;
    };
    OutputFile(std::string fileName, SharedFolder beside, Member member);
    // A temporary file written whole and closed, let go by release(): its bare name and which file
    // it is.
    struct Held {
        std::string temporaryName;
        FileIdentity identity;
    };
    // Takes such a file back, to put it in place under `fileName` (refused as retarget() refuses).
    // `beside` is the folder it lies in, never null. Before the rename, commit() makes sure the name
    // still holds that very file; abandon() removes it only if it does.
    OutputFile(std::string fileName, SharedFolder beside, Held held);
    // Standard output instead of a file: the bytes go out as the buffer fills, and commit() only
    // flushes it, so what a failure part-way has written stays written.
    struct StandardOutput {};
    explicit OutputFile(StandardOutput);
    ~OutputFile();  // abandons the file unless it was committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& fileName() const { return fileName_; }

    // Bytes to the file, through the buffer; a span of kDirectWriteSize or more is written out at
    // once (after what the buffer holds) and is not among pending().
    void write(std::string_view bytes);
    static constexpr std::size_t kDirectWriteSize = kBufferSize / 4;
    // Direct access for writers that build their output in place: room for at least `size`
    // bytes, then produced(n) for the bytes actually written there. size <= kBufferSize.
    char* reserve(std::size_t size);
    void produced(std::size_t count) { used_ += count; }
    // The bytes written since the buffer was last emptied; they stay until the next reserve().
    std::string_view pending() const { return {buffer_.get(), used_}; }

    // Flushes the bytes and brings them to the disk, so that a commit has nothing left that could
    // fail for want of room; nothing may be written after it. Throws Failure.
    void sync();
    // Flush, sync, rename over the target; throws Failure. Without syncFolder the new name is made
    // durable by the caller, with one sync of the folder after several commits in it.
    void commit(bool syncFolder = true);
    void abandon();  // remove the temporary file; never throws
    // Flushes and closes the file, handing its temporary over: this object then neither places nor
    // removes it. Throws Failure, leaving nothing, when the last bytes cannot be written.
    Held release();

  private:
    // The target's folder, opened once: every later call goes through it, so a rename of the
    // folder or a link put in its place meanwhile cannot send the file anywhere else.
    struct Folder {
        int fd = -1;
        SharedFolder shared;  // when the folder was given open: it closes it
        Folder() = default;
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder();
    };

    // Flushes the bytes and lets the buffer go; the temporary file stays until commit() or abandon().
    void finishWriting();
    // Another target in the same folder, refused as the first one would have been (abandoning the
    // file): for a held file taken back under its final name.
    void retarget(std::string fileName);
    void createTemporaryFile(mode_t mode);
    void createMemberFile(mode_t mode);
    bool stillHeld() const;  // whether the closed file is still under its temporary name
    // Throws, leaving nothing, when the target may not be replaced; true when it is a regular file.
    bool refuseUnreplaceableTarget(struct stat& target);
    // Whether an old target's owner and rights may pass to the new file (see the header's comment).
    bool mayKeepOldTargetsAccess(const struct stat& target);
    // Throws, leaving nothing, when the target is a file being read.
    void refuseFilesRead();
    bool foldsCase() const;  // whether the folder takes names that differ only in case for one
    [[noreturn]] void refuse(const std::string& message);
    void giveOldTargetsAccess(const struct stat& target, mode_t mode);
    void flush();
    void writeOut(const char* bytes, std::size_t size);  // all of them, or throws Failure
    [[noreturn]] void failWrite(int errorNumber);
    [[noreturn]] void temporaryGone();
    // Removes the temporary file; false (errno set) when it is still there.
    bool removeTemporaryFile();

    FilesReadWhileWriting filesRead_;
    std::string fileName_;
    std::string name_;           // the target's bare name in folder_
    std::string temporaryPath_;  // as the user would name it, for messages and signals
    std::string temporaryName_;  // its bare name in folder_; empty when there is none
    std::string memberName_;     // the name a member's temporary is to take
    Folder folder_;
    int fd_ = -1;
    int liveSlot_ = -1;  // in the table a signal handler removes files from
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t flushed_ = 0;
    bool standardOutput_ = false;
    bool finished_ = false;  // by finishWriting()
    bool synced_ = false;    // by sync()
    bool closed_ = false;    // held by name: taken back from release(), no descriptor open
    FileIdentity held_;
};

}  // namespace vexaro::runtime
