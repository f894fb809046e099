// The real file calls on Windows, made with the wide (UTF-16) Windows API so that any name opens,
// always binary, the replace of an existing target done by MoveFileExW. Descriptors are the C
// library's, each owning its Windows handle; errors are reported as errno values.
#include <windows.h>
// after windows.h
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "runtime/messages.h"
#include "runtime/platform/win32_handle_facts.h"
#include "runtime/platform/win32_text.h"
#include "runtime/standard_input.h"
#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

using win32::errnoFor;
using win32::widenPath;

// Sets errno from GetLastError() and returns -1, as a failed POSIX call does.
int failWithLastError() {
    errno = errnoFor(GetLastError());
    return -1;
}

// How long a rename waits, in milliseconds, for the others' opens of its target to end.
constexpr DWORD kLongestRenameWait = 3000;

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Why an existing file cannot be replaced now, or 0: another program holds it open without
// letting it be deleted, which MoveFileExW needs (ERROR_SHARING_VIOLATION), or it is not the
// user's to delete (ERROR_ACCESS_DENIED).
DWORD replaceBlocker(const std::wstring& path) {
    const HANDLE probe =
        CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(probe);
    return 0;
}

DWORD dispositionFor(int flags) {
    if ((flags & O_CREAT) != 0) {
        if ((flags & O_EXCL) != 0) return CREATE_NEW;
        return (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
    }
    return (flags & O_TRUNC) != 0 ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

// A folder mode for a folder, a file mode from the read-only attribute otherwise.
unsigned short modeFor(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return S_IFDIR | 0777;
    return S_IFREG | ((attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0666);
}

void fill(struct stat* info, DWORD attributes, DWORD sizeHigh, DWORD sizeLow) {
    *info = {};
    info->st_mode = modeFor(attributes);
    info->st_nlink = 1;
    const std::uint64_t size = (std::uint64_t{sizeHigh} << 32) | sizeLow;
    info->st_size = static_cast<decltype(info->st_size)>(size);
}

// Which file it is, as the guards compare it (st_dev and st_ino equal: the same file). The C
// library's st_ino has 16 bits and st_dev 32, the file index 64 (on NTFS a 48-bit record number and
// a 16-bit reuse count): st_ino takes the index's low 16 bits, st_dev the volume's serial number
// mixed with the rest, so that two files of one volume, or one record reused for a new file, never
// compare equal while the record numbers stay below 2^32.
void fillIdentity(struct stat* info, const BY_HANDLE_FILE_INFORMATION& about) {
    const std::uint64_t index = (std::uint64_t{about.nFileIndexHigh} << 32) | about.nFileIndexLow;
    const auto rest =
        static_cast<std::uint32_t>(index >> 16) ^ (static_cast<std::uint32_t>(index >> 48) << 16);
    info->st_dev = static_cast<decltype(info->st_dev)>(about.dwVolumeSerialNumber ^ rest);
    info->st_ino = static_cast<decltype(info->st_ino)>(index & 0xFFFF);
}

void fill(struct stat* info, const BY_HANDLE_FILE_INFORMATION& about) {
    fill(info, about.dwFileAttributes, about.nFileSizeHigh, about.nFileSizeLow);
    fillIdentity(info, about);
}

// The folders opened by openFolder: descriptor to path. Their handles keep them from being renamed
// or removed while they are open; the calls inside them go by the path.
std::mutex foldersMutex;
std::map<int, std::string> folders;

// `name` inside the open folder `folder`, or empty with errno set.
std::string pathInside(int folder, const char* name) {
    const std::lock_guard<std::mutex> lock(foldersMutex);
    const auto found = folders.find(folder);
    if (found == folders.end()) {
        errno = EBADF;
        return {};
    }
    std::string path = found->second;
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') path += '\\';
    return path + name;
}

// A descriptor of its own on standard input, as Linux's /dev/stdin opens it: a file given as
// standard input through a handle of its own (ReOpenFile), or where that is refused (Wine) a copy
// of the handle, read from its start; a pipe through a copy of the handle. Reads are ReadFile's:
// no CR LF is translated.
int openStandardInput() {
    const HANDLE given = GetStdHandle(STD_INPUT_HANDLE);
    if (given == nullptr || given == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    const bool file = GetFileType(given) == FILE_TYPE_DISK;
    if (file)
        handle = ReOpenFile(given, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            FILE_FLAG_SEQUENTIAL_SCAN);
    if (handle == INVALID_HANDLE_VALUE) {
        if (!DuplicateHandle(GetCurrentProcess(), given, GetCurrentProcess(), &handle, 0, FALSE,
                             DUPLICATE_SAME_ACCESS))
            return failWithLastError();
        if (file) SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

}  // namespace

int SystemCalls::open(const char* path, int flags, mode_t /*mode*/) {
    // A folder cannot be flushed on Windows: MOVEFILE_WRITE_THROUGH already made the rename durable.
    if ((flags & O_DIRECTORY) != 0) {
        errno = EISDIR;
        return -1;
    }
    const int accessMode = flags & O_ACCMODE;
    if (accessMode == O_RDONLY && namesStandardInput(path)) return openStandardInput();
    std::wstring wide;
    if (!widenPath(path, wide)) {
        errno = EILSEQ;
        return -1;
    }
    const DWORD access = accessMode == O_RDONLY   ? GENERIC_READ
                         : accessMode == O_WRONLY ? GENERIC_WRITE
                                                  : GENERIC_READ | GENERIC_WRITE;
    // Readers let other programs do anything meanwhile; a file being written is only shared for reading.
    const DWORD sharing = accessMode == O_RDONLY ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                                 : FILE_SHARE_READ | FILE_SHARE_DELETE;
    const DWORD hints = accessMode == O_RDONLY ? FILE_FLAG_SEQUENTIAL_SCAN : 0;
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, (flags & O_CLOEXEC) == 0};
    // A file made new for writing is the temporary of an output: hidden from Explorer until
    // rename() makes it the target.
    const DWORD disposition = dispositionFor(flags);
    const DWORD attributes = disposition == CREATE_NEW ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
    const HANDLE handle =
        CreateFileW(wide.c_str(), access, sharing, &security, disposition, attributes | hints, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Windows refuses to open a folder as a file with "access denied"; say what it is.
        errno = error == ERROR_ACCESS_DENIED && isFolder(wide) ? EISDIR : errnoFor(error);
        return -1;
    }
    // No flag: _O_RDONLY is 0, and the descriptor takes its access from the handle.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

ssize_t SystemCalls::read(int fd, void* buffer, std::size_t size) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
    DWORD got = 0;
    if (ReadFile(handleOf(fd), buffer, piece, &got, nullptr)) return static_cast<ssize_t>(got);
    const DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
    errno = errnoFor(error);
    return -1;
}

ssize_t SystemCalls::write(int fd, const void* buffer, std::size_t size) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
    DWORD wrote = 0;
    if (!WriteFile(handleOf(fd), buffer, piece, &wrote, nullptr)) return failWithLastError();
    return static_cast<ssize_t>(wrote);
}

int SystemCalls::fsync(int fd) {
    return FlushFileBuffers(handleOf(fd)) ? 0 : failWithLastError();
}

int SystemCalls::close(int fd) {
    {
        const std::lock_guard<std::mutex> lock(foldersMutex);
        folders.erase(fd);
    }
    return ::_close(fd);
}

int SystemCalls::fstat(int fd, struct stat* info) {
    // A pipe or a console has no file information: only what it is, and no identity.
    const DWORD type = GetFileType(handleOf(fd));
    if (type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) {
        *info = {};
        info->st_mode = type == FILE_TYPE_PIPE ? S_IFIFO | 0600 : S_IFCHR | 0600;
        info->st_nlink = 1;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION about{};
    if (!win32::describeHandle(handleOf(fd), about)) return failWithLastError();
    fill(info, about);
    // What a reader compares before and after: the last write, in seconds since 1970.
    const std::uint64_t written =
        (std::uint64_t{about.ftLastWriteTime.dwHighDateTime} << 32) | about.ftLastWriteTime.dwLowDateTime;
    info->st_mtime = static_cast<decltype(info->st_mtime)>(written / 10000000u - 11644473600u);
    return 0;
}

// Windows' links (reparse points) are described as what they point to; rename replaces the link.
int SystemCalls::lstat(const char* path, struct stat* info) {
    std::wstring wide;
    if (!widenPath(path, wide)) {
        errno = EILSEQ;
        return -1;
    }
    // A handle with no access asked opens whatever another program holds, and tells the identity.
    const HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION about{};
        const bool told = GetFileInformationByHandle(handle, &about) != 0;
        CloseHandle(handle);
        if (told) {
            fill(info, about);
            return 0;
        }
    }
    // Without an identity (st_dev and st_ino 0), which no open file has: never taken for one.
    WIN32_FILE_ATTRIBUTE_DATA facts{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &facts)) return failWithLastError();
    fill(info, facts.dwFileAttributes, facts.nFileSizeHigh, facts.nFileSizeLow);
    return 0;
}

// W_OK asks whether the file may be replaced: it is not read-only, and no other program holds it
// open without letting it be deleted, which MoveFileExW would need.
int SystemCalls::access(const char* path, int mode) {
    std::wstring wide;
    if (!widenPath(path, wide)) {
        errno = EILSEQ;
        return -1;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failWithLastError();
    if ((mode & W_OK) == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = messages::kReadOnlyFile;
        return -1;
    }
    const HANDLE probe =
        CreateFileW(wide.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return failWithLastError();
    CloseHandle(probe);
    return 0;
}

int SystemCalls::rename(const char* from, const char* to) {
    std::wstring wideFrom;
    std::wstring wideTo;
    if (!widenPath(from, wideFrom) || !widenPath(to, wideTo)) {
        errno = EILSEQ;
        return -1;
    }
    // The temporary shows once it is the target (open() made it hidden).
    const DWORD attributes = GetFileAttributesW(wideFrom.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0)
        SetFileAttributesW(wideFrom.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN});
    const DWORD how = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    // Windows refuses to replace a file while anyone has it open, even for a moment: another run
    // looking at the same target, a virus scanner, Explorer's preview. Such opens end soon; a file
    // held for longer is told as what it is.
    DWORD error = 0;
    for (DWORD pause = 1, waited = 0;; waited += pause, pause = std::min<DWORD>(pause * 2, 100)) {
        if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), how)) return 0;
        error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            waited >= kLongestRenameWait)
            break;
        Sleep(pause);
    }
    // A target in use is refused as "access denied" too; say which it is.
    const DWORD blocker = error == ERROR_ACCESS_DENIED ? replaceBlocker(wideTo) : 0;
    errno = errnoFor(blocker == ERROR_SHARING_VIOLATION ? blocker : error);
    return -1;
}

int SystemCalls::unlink(const char* path) {
    std::wstring wide;
    if (!widenPath(path, wide)) {
        errno = EILSEQ;
        return -1;
    }
    return DeleteFileW(wide.c_str()) ? 0 : failWithLastError();
}

// A replaced target is a writable file (access() checked it), as the new file is: nothing to copy.
int SystemCalls::fchmod(int /*fd*/, mode_t /*mode*/) {
    return 0;
}

// Windows files have no POSIX owner; a replaced file's new one belongs to the user, as an edited one would.
int SystemCalls::copyOwner(int /*fd*/, const struct stat& /*from*/) {
    return 0;
}

bool SystemCalls::forEachName(const char* folder, const std::function<void(const char* name)>& visit) {
    std::wstring pattern;
    if (!win32::widen(folder, pattern)) return false;
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':')
        pattern += L'\\';
    pattern = win32::longPathForm(pattern + L'*');
    WIN32_FIND_DATAW found{};
    const HANDLE listing = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                            nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (listing == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        visit(win32::narrow(name).c_str());
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
    return true;
}

int SystemCalls::openFolder(const char* path) {
    std::wstring wide;
    if (!widenPath(path, wide)) {
        errno = EILSEQ;
        return -1;
    }
    // No FILE_SHARE_DELETE: nobody renames or removes the folder while it is open.
    const HANDLE handle = CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return failWithLastError();
    if (!isFolder(wide)) {
        CloseHandle(handle);
        errno = ENOTDIR;
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return -1;
    }
    const std::lock_guard<std::mutex> lock(foldersMutex);
    folders[fd] = path;
    return fd;
}

int SystemCalls::openAt(int folder, const char* name, int flags, mode_t mode) {
    const std::string path = pathInside(folder, name);
    return path.empty() ? -1 : open(path.c_str(), flags, mode);
}

int SystemCalls::statAt(int folder, const char* name, struct stat* info) {
    const std::string path = pathInside(folder, name);
    return path.empty() ? -1 : lstat(path.c_str(), info);
}

// Windows opens and describes what a link points to anyway.
int SystemCalls::openReadingAt(int folder, const char* name) {
    const std::string path = pathInside(folder, name);
    return path.empty() ? -1 : openWithoutWaiting(path.c_str());
}

int SystemCalls::statThroughAt(int folder, const char* name, struct stat* info) {
    const std::string path = pathInside(folder, name);
    return path.empty() ? -1 : lstat(path.c_str(), info);
}

int SystemCalls::accessAt(int folder, const char* name, int mode) {
    const std::string path = pathInside(folder, name);
    return path.empty() ? -1 : access(path.c_str(), mode);
}

int SystemCalls::renameAt(int folder, const char* from, const char* to) {
    const std::string fromPath = pathInside(folder, from);
    const std::string toPath = pathInside(folder, to);
    return fromPath.empty() || toPath.empty() ? -1 : rename(fromPath.c_str(), toPath.c_str());
}

int SystemCalls::unlinkAt(int folder, const char* name) {
    const std::string path = pathInside(folder, name);
    return path.empty() ? -1 : unlink(path.c_str());
}

bool SystemCalls::forEachNameAt(int folder, const std::function<void(const char* name)>& visit) {
    std::string path = pathInside(folder, "");
    return !path.empty() && forEachName(path.c_str(), visit);
}

// The handle a file is written through shares no writing: that is the lock.
int SystemCalls::lockFile(int /*fd*/) {
    return 0;
}

// Opening the file again without sharing writing fails while a run writes it.
int SystemCalls::lockIfUnused(int fd) {
    const HANDLE again = ReOpenFile(handleOf(fd), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, 0);
    if (again == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) return 1;
        return failWithLastError();
    }
    CloseHandle(again);
    return 0;
}

// A second handle of the same open file: its sharing, which is the lock, lasts until both are
// closed, so past the close that reports the last write errors and up to the rename (which the
// handles allow: they share deletion). Without it another run could take the finished file for a
// leftover in between and remove it.
int SystemCalls::duplicate(int fd) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), handleOf(fd), GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return failWithLastError();
    const int duplicated = _open_osfhandle(reinterpret_cast<intptr_t>(copy), 0);
    if (duplicated < 0) {
        CloseHandle(copy);
        errno = EMFILE;
    }
    return duplicated;
}

// NTFS keeps such things in streams and security descriptors; a replaced file's new one takes the
// folder's, as an edited one would.
ssize_t SystemCalls::listAttributesAt(int /*folder*/, const char* /*name*/, char* /*keys*/,
                                      std::size_t /*size*/) {
    errno = ENOTSUP;
    return -1;
}
ssize_t SystemCalls::getAttributeAt(int /*folder*/, const char* /*name*/, const char* /*key*/,
                                    void* /*value*/, std::size_t /*size*/) {
    errno = ENOTSUP;
    return -1;
}
int SystemCalls::setAttribute(int /*fd*/, const char* /*key*/, const void* /*value*/, std::size_t /*size*/) {
    errno = ENOTSUP;
    return -1;
}

int SystemCalls::removeAttribute(int /*fd*/, const char* /*key*/) {
    errno = ENOTSUP;
    return -1;
}

bool SystemCalls::mayGiveFilesAway() {
    return false;
}

std::uint64_t SystemCalls::userId() {
    return 0;
}

std::uint64_t SystemCalls::processId() {
    return GetCurrentProcessId();
}

// Windows opens a pipe or a device without waiting for a writer, and its reads already wait.
int SystemCalls::openWithoutWaiting(const char* path) {
    return open(path, O_RDONLY, 0);
}
int SystemCalls::makeReadsWait(int /*fd*/) {
    return 0;
}

// Windows writes a file's cache behind by itself; FlushFileBuffers at commit waits for the rest.
void SystemCalls::startWriteback(int /*fd*/, std::uint64_t /*offset*/, std::uint64_t /*length*/) {}

// Flushing a whole volume takes an administrator's handle on it: each file is flushed by itself.
bool SystemCalls::syncsFileSystems() {
    return false;
}
int SystemCalls::syncFileSystem(int /*fd*/) {
    errno = ENOSYS;
    return -1;
}

// The console's handler runs on a thread of its own, but may run while that thread's heap is
// locked: the wide name is made on the stack, as long as Windows allows one, a long absolute one
// behind "\\?\".
void removeFileNow(const char* path) noexcept {
    static constexpr int kLongest = 32767 + 1;
    static constexpr int kPrefix = 4;
    wchar_t wide[kPrefix + kLongest];
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide + kPrefix, kLongest);
    if (length <= 0) return;
    const wchar_t* name = wide + kPrefix;
    if (length > MAX_PATH && name[1] == L':' && (name[2] == L'\\' || name[2] == L'/')) {
        for (wchar_t* c = wide + kPrefix; *c != L'\0'; ++c)
            if (*c == L'/') *c = L'\\';
        wide[0] = L'\\';
        wide[1] = L'\\';
        wide[2] = L'?';
        wide[3] = L'\\';
        name = wide;
    }
    DeleteFileW(name);
}

// Windows reads ahead on its own.
void SystemCalls::adviseSequentialReading(int /*fd*/) {}

void removeFromSignalHandler(int /*folder*/, const char* /*name*/, const char* path) noexcept {
    removeFileNow(path);
}

}  // namespace vexaro::runtime
