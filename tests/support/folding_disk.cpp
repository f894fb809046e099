// A disk that does not tell capitals from small letters, as a FAT disk does, served through FUSE
// with the kernel's own protocol: one folder of regular files in memory. Like a FAT disk through
// some FUSE servers it gives each spelling of a name its own inode number, so APUESTA.LOT and
// apuesta.lot are one file that fstat says are two.
//
//   folding_disk FOLDER    mounts itself on FOLDER (root only), prints "ready" and serves until
//                          FOLDER is unmounted.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The contents and attributes belong to the file, not to a spelling, so a change made through one
// inode number shows through the others. The name kept here is the one listings show.
struct File {
    std::string name;  // as created or last renamed to
    std::string bytes;
    mode_t mode = S_IFREG | 0644;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The folder's contents, in creation order. No two names here differ only in case: creation
// refuses such a name and renaming removes the other file first.
std::vector<std::shared_ptr<File>> files;
// One node for each spelling of each file: the inode numbers the kernel sees.
std::map<std::pair<std::string, const File*>, std::uint64_t> nodeIds;
// Holds a share in each file, even after it leaves the folder. That keeps an unlinked file usable
// through its node, and keeps its address from being reused, which would make an old key in
// nodeIds match a new file.
std::map<std::uint64_t, std::shared_ptr<File>> nodes;
// Raised before use, so the first file gets the number after the root's.
std::uint64_t lastNode = FUSE_ROOT_ID;

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Folds only A to Z ('A' is 65, plus 32 gives 'a', 97). Bytes of accented UTF-8
               // letters must match exactly.
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

std::shared_ptr<File> find(const std::string& name) {
    for (const auto& file : files)
        if (sameName(file->name, name)) return file;
    return nullptr;
}

std::uint64_t nodeFor(const std::string& spelling, const std::shared_ptr<File>& file) {
    // emplace leaves an existing entry alone, so a spelling keeps its number for as long as the
    // program runs; the 0 is a placeholder replaced just below.
    auto [at, added] = nodeIds.emplace(std::make_pair(spelling, file.get()), 0);
    if (added) {
        at->second = ++lastNode;
        nodes[at->second] = file;
    }
    return at->second;
}

void fill(fuse_attr& attr, std::uint64_t node) {
    attr = {};
    attr.ino = node;
    attr.nlink = 1;
    attr.blksize = 4096;
    if (node == FUSE_ROOT_ID) {
        attr.mode = S_IFDIR | 0777;
        attr.nlink = 2;
        return;
    }
    const File& file = *nodes.at(node);
    attr.mode = file.mode;
    attr.size = file.bytes.size();
    // Counted in units of 512 bytes, rounded up: 513 bytes give 2 blocks, an empty file 0.
    attr.blocks = (file.bytes.size() + 511) / 512;
    attr.uid = file.uid;
    attr.gid = file.gid;
}

int device = -1;

void reply(const fuse_in_header& in, int error, const void* data = nullptr, std::size_t size = 0) {
    fuse_out_header out{};
    // The length covers the header as well as the data, and an error reply is the header alone.
    out.len = static_cast<std::uint32_t>(sizeof out + (error == 0 ? size : 0));
    // The protocol wants errno values negated; callers here pass them positive.
    out.error = -error;
    // The kernel matches a reply to its waiting request by this number.
    out.unique = in.unique;
    // Header and data are joined first because the device takes each reply as one single write.
    std::string message(reinterpret_cast<const char*>(&out), sizeof out);
    if (error == 0 && size > 0) message.append(static_cast<const char*>(data), size);
    // ENOENT here means the request was given up in the meantime, for instance interrupted, so
    // nobody waits for the answer.
    if (::write(device, message.data(), message.size()) < 0 && errno != ENOENT)
        std::perror("folding_disk: write");
}

template <typename T>
void replyWith(const fuse_in_header& in, const T& value) {
    reply(in, 0, &value, sizeof value);
}

void replyEntry(const fuse_in_header& in, std::uint64_t node) {
    fuse_entry_out entry{};
    entry.nodeid = node;
    fill(entry.attr, node);  // nothing cached: every name is looked up again
    replyWith(in, entry);
}

bool known(std::uint64_t node) {
    return node == FUSE_ROOT_ID || nodes.count(node) > 0;
}

void serve(const fuse_in_header& in, const char* body) {
    switch (in.opcode) {
        case FUSE_INIT: {
            fuse_init_out init{};
            init.major = FUSE_KERNEL_VERSION;
            init.minor = FUSE_KERNEL_MINOR_VERSION;
            init.max_readahead = 128 * 1024;
            // The largest write the kernel may send in one request; the buffer in main must hold
            // this much plus the headers, so raise both together.
            init.max_write = 128 * 1024;
            init.max_background = 16;
            init.congestion_threshold = 12;
            init.time_gran = 1;
            return replyWith(in, init);
        }
        case FUSE_LOOKUP: {
            const std::string name = body;
            const auto file = find(name);
            if (in.nodeid != FUSE_ROOT_ID || !file) return reply(in, ENOENT);
            // The node belongs to the spelling asked for, not the stored one: looking up
            // apuesta.lot and APUESTA.LOT finds one file but returns two inode numbers.
            return replyEntry(in, nodeFor(name, file));
        }
        // The kernel expects no reply to forgets. Nodes are not dropped either, so numbers stay
        // valid until the program ends.
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
        case FUSE_INTERRUPT:
            return;
        case FUSE_GETATTR: {
            if (!known(in.nodeid)) return reply(in, ENOENT);
            fuse_attr_out attr{};
            fill(attr.attr, in.nodeid);
            return replyWith(in, attr);
        }
        case FUSE_SETATTR: {
            if (!known(in.nodeid) || in.nodeid == FUSE_ROOT_ID) return reply(in, EPERM);
            const auto& set = *reinterpret_cast<const fuse_setattr_in*>(body);
            File& file = *nodes.at(in.nodeid);
            // Only the fields flagged in valid carry meaning. The type bits are put back because
            // the mask keeps just the permission bits.
            if (set.valid & FATTR_MODE) file.mode = S_IFREG | (set.mode & 07777);
            if (set.valid & FATTR_UID) file.uid = set.uid;
            if (set.valid & FATTR_GID) file.gid = set.gid;
            // Growing the file fills the new part with zero bytes, as truncate does.
            if (set.valid & FATTR_SIZE) file.bytes.resize(set.size);
            fuse_attr_out attr{};
            fill(attr.attr, in.nodeid);
            return replyWith(in, attr);
        }
        case FUSE_CREATE: {
            const auto& create = *reinterpret_cast<const fuse_create_in*>(body);
            const std::string name = body + sizeof create;
            // Any spelling of an existing name counts as taken, which keeps one file per folded
            // name.
            if (find(name)) return reply(in, EEXIST);
            auto file = std::make_shared<File>();
            file->name = name;
            // Mode 0666 with umask 022 gives a regular file with 0644.
            file->mode = S_IFREG | (create.mode & 07777 & ~create.umask);
            file->uid = in.uid;
            file->gid = in.gid;
            files.push_back(file);
            // One reply carries both the entry and the open file, in this order, since creating
            // also opens.
            struct {
                fuse_entry_out entry;
                fuse_open_out open;
            } created{};
            created.entry.nodeid = nodeFor(name, file);
            fill(created.entry.attr, created.entry.nodeid);
            created.open.fh = created.entry.nodeid;
            return replyWith(in, created);
        }
        case FUSE_OPEN:
        case FUSE_OPENDIR: {
            if (!known(in.nodeid)) return reply(in, ENOENT);
            fuse_open_out open{};
            // The handle just repeats the node number; the read and write cases go by the
            // request's nodeid instead.
            open.fh = in.nodeid;
            return replyWith(in, open);
        }
        case FUSE_READ: {
            const auto& read = *reinterpret_cast<const fuse_read_in*>(body);
            const std::string& bytes = nodes.at(in.nodeid)->bytes;
            // An offset past the end is pulled back to it, giving an empty reply, which the reader
            // sees as end of file.
            const std::size_t from = std::min<std::size_t>(read.offset, bytes.size());
            const std::size_t size = std::min<std::size_t>(read.size, bytes.size() - from);
            return reply(in, 0, bytes.data() + from, size);
        }
        case FUSE_WRITE: {
            const auto& write = *reinterpret_cast<const fuse_write_in*>(body);
            std::string& bytes = nodes.at(in.nodeid)->bytes;
            // Writing 5 bytes at offset 15 of a 10-byte file grows it to 20, with zeros in bytes
            // 10 to 14. A write inside the file leaves its size alone.
            if (bytes.size() < write.offset + write.size) bytes.resize(write.offset + write.size);
            std::memcpy(bytes.data() + write.offset, body + sizeof write, write.size);
            fuse_write_out wrote{};
            wrote.size = write.size;
            return replyWith(in, wrote);
        }
        case FUSE_READDIR: {
            const auto& read = *reinterpret_cast<const fuse_read_in*>(body);
            std::string listing;
            // The offset is an index into files: 0 on the first call, then the off value of the
            // last entry taken. An empty listing tells the kernel it has reached the end.
            for (std::size_t i = read.offset; i < files.size(); ++i) {
                const std::string& name = files[i]->name;
                // Each record is padded to a multiple of 8 bytes: an 11-letter name after the
                // 24-byte head makes 35, rounded up to 40. The zero-filled string supplies the
                // padding.
                const std::size_t size = FUSE_DIRENT_ALIGN(FUSE_NAME_OFFSET + name.size());
                // Only whole records are sent; one that does not fit waits for the next call.
                if (listing.size() + size > read.size) break;
                std::string entry(size, '\0');
                auto* dirent = reinterpret_cast<fuse_dirent*>(entry.data());
                dirent->ino = nodeFor(name, files[i]);
                // Where to resume after this entry: if two of three files fit, the second carries
                // 2 and the next call starts at index 2.
                dirent->off = i + 1;
                dirent->namelen = static_cast<std::uint32_t>(name.size());
                dirent->type = DT_REG;
                std::memcpy(entry.data() + FUSE_NAME_OFFSET, name.data(), name.size());
                listing += entry;
            }
            return reply(in, 0, listing.data(), listing.size());
        }
        case FUSE_UNLINK: {
            const auto file = find(body);
            if (!file) return reply(in, ENOENT);
            // Takes the file out of the folder only; nodes still holds it for whoever has it open.
            files.erase(std::remove(files.begin(), files.end(), file), files.end());
            return reply(in, 0);
        }
        case FUSE_RENAME:
        case FUSE_RENAME2: {
            const std::size_t head =
                in.opcode == FUSE_RENAME ? sizeof(fuse_rename_in) : sizeof(fuse_rename2_in);
            const std::string from = body + head;
            // Both names follow the head, each ended by a zero byte, so the second starts one past
            // the end of the first.
            const std::string to = body + head + from.size() + 1;
            const auto file = find(from);
            if (!file) return reply(in, ENOENT);
            // What the new name stands for is replaced, whatever its spelling: the disk folds case.
            const auto replaced = find(to);
            // When only the case changes, both names find the same file, which must stay and just
            // take the new spelling.
            if (replaced && replaced != file)
                files.erase(std::remove(files.begin(), files.end(), replaced), files.end());
            file->name = to;
            return reply(in, 0);
        }
        case FUSE_STATFS: {
            fuse_statfs_out statfs{};
            // Always reports 4 GiB free (1048576 blocks of 4096 bytes), whatever the files hold.
            statfs.st.blocks = statfs.st.bfree = statfs.st.bavail = 1 << 20;
            statfs.st.files = statfs.st.ffree = 1 << 16;
            statfs.st.bsize = statfs.st.frsize = 4096;
            statfs.st.namelen = 255;
            return replyWith(in, statfs);
        }
        case FUSE_RELEASE:
        case FUSE_RELEASEDIR:
        case FUSE_FLUSH:
        case FUSE_FSYNC:
        case FUSE_FSYNCDIR:
            // Contents live in memory and writes take effect at once, so there is nothing to flush
            // or release.
            return reply(in, 0);
        case FUSE_DESTROY:
            reply(in, 0);
            std::exit(0);
        default:  // attributes, links, folders, locks (the kernel keeps those itself)...
            return reply(in, ENOSYS);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: folding_disk FOLDER\n");
        return 2;
    }
    device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0) {
        std::perror("folding_disk: /dev/fuse");
        return 1;
    }
    // rootmode is octal for a directory. allow_other admits users besides the one who mounted, and
    // default_permissions makes the kernel check owner and mode, which serve itself does not do
    // for reads and writes.
    const std::string options = "fd=" + std::to_string(device) +
                                ",rootmode=40000,user_id=0,group_id=0,allow_other,default_permissions";
    if (::mount("folding_disk", argv[1], "fuse.folding_disk", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        std::perror("folding_disk: mount");
        return 1;
    }
    std::printf("ready\n");
    // Stdout is fully buffered when it goes to a pipe, and the loop below would keep a waiting
    // parent from seeing the line. By now the mount exists, and requests queue until they are
    // read.
    std::fflush(stdout);
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 256 * 1024);
    for (;;) {
        // Each read delivers one whole request, and it is served before the next is read, so the
        // shared tables need no lock.
        const ssize_t got = ::read(device, buffer.data(), buffer.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) return errno == ENODEV ? 0 : 1;  // ENODEV: unmounted
        const auto& in = *reinterpret_cast<const fuse_in_header*>(buffer.data());
        serve(in, buffer.data() + sizeof in);
    }
}
