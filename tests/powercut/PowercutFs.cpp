// powercutfs: a FUSE file system that forgets what was not flushed.
//
//   powercutfs --backing DIR [--inodes FILE] --model posix|ext4
//              [--cut-after K --states DIR --seen FILE] [--count FILE] MOUNTPOINT
//
// The tree under DIR is read into memory and served at MOUNTPOINT; reads see every change, while
// the changes are kept in the order they were made, each applied to what the disk holds only once
// a flush made it durable (ChangeLog).  After the K-th change the power is cut: DIR is rewritten
// to hold only what was durable, each crash state not already listed in the --seen file is
// written to the --states folder (0000, 0001, ...; each with its inode list 0000.inodes, which
// --inodes reads back to serve that state again as the same disk; then a file "done"), and from
// then on every request fails with EIO.  Without a cut, a clean unmount flushes everything into
// DIR.  The number of changes made is written to the --count file at the end.

#define FUSE_USE_VERSION 35

#include "ChangeLog.h"
#include "PowercutIoctl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <fuse_lowlevel.h>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace powercut
{
namespace
{

namespace fs = std::filesystem;
using Kind = Change::Kind;

// Command-line settings. An empty string means the option was not given. A cutAfter of 0 turns the
// cut off, because the change counter is incremented before it is compared, so it reaches 1 on the
// first change.
struct Options {
    std::string backing;
    std::string states;
    std::string seen;
    std::string count;
    std::string inodes;
    std::string mountPoint;
    Durability model = Durability::Posix;
    std::size_t cutAfter = 0; // 0: never
};

// The one state shared by every FUSE callback through the global pointer. The log is optional only
// so that main can emplace it after the options are read. Setting cut switches every later request
// to EIO.
struct Server {
    Options options;
    std::optional<ChangeLog> log;
    std::size_t changes = 0;
    bool cut = false;
};

// Set in main before the session is created; every callback dereferences it without a check.
Server* server = nullptr;

// The in-memory tree that lookups and reads go to, holding every recorded change whether durable
// or not.
FsState& Live()
{
    return server->log->live();
}

// Wall-clock stamp for mtime and atime; if clock_gettime fails, the zeroed value is returned.
timespec Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Zero-padded to four digits so the state folders sort by name in the order written: 7 gives
// "0007".
std::string Numbered(std::size_t n)
{
    char name[16];
    std::snprintf(name, sizeof name, "%04zu", n);
    return name;
}

// Runs once, from Record, on the change whose number equals cutAfter. It asks the log for every
// crash state and replaces the backing folder with the first of them. Then it writes each state
// whose digest is new to the states folder under consecutive numbers, appending that digest to the
// seen file so later runs skip it.
void CutThePower()
{
    ChangeLog& log = *server->log;
    const auto states = log.crashStates();
    // Removing first ensures that files absent from the durable state do not survive from the old
    // tree.
    fs::remove_all(server->options.backing);
    states.front().materialize(server->options.backing);

    // Digests from earlier runs, read as one hexadecimal token each; a missing or unreadable file
    // leaves the set empty.
    std::set<std::uint64_t> seen;
    if (!server->options.seen.empty()) {
        std::ifstream in(server->options.seen);
        for (std::uint64_t digest; in >> std::hex >> digest;)
            seen.insert(digest);
    }
    // Append mode keeps earlier runs' digests. With no seen file the stream stays closed and the
    // write below is skipped.
    std::ofstream seenOut;
    if (!server->options.seen.empty())
        seenOut.open(server->options.seen, std::ios::app);
    std::size_t written = 0;
    fs::create_directories(server->options.states);
    for (const auto& state : states) {
        const std::uint64_t digest = state.digest();
        // The same set also drops duplicates within this run, so two crash states with one digest
        // produce one folder.
        if (!seen.insert(digest).second)
            continue;
        // Only new states advance the number, so there are no gaps: with states A, B, C where B
        // was seen before, A goes to 0000 and C to 0001.
        const std::string folder = server->options.states + "/" + Numbered(written++);
        state.materialize(folder, folder + ".inodes");
        if (seenOut)
            seenOut << std::hex << digest << "\n";
    }
    // Written even when nothing was new, for example "0 new of 5 crash states after change 12",
    // and last, so its presence means every folder before it is complete.
    std::ofstream done(server->options.states + "/done");
    done << written << " new of " << states.size() << " crash states after change "
         << server->changes << "\n";
    // From here on Record refuses every change and Stopped answers EIO.
    server->cut = true;
}

// Records one change; false once the power is off (the caller answers EIO then).
bool Record(Change change)
{
    // Once cut, nothing more is recorded, so the log stays exactly as it was at the cut.
    if (server->cut)
        return false;
    server->log->record(std::move(change));
    // With --cut-after 3 the cut happens right after the third change is recorded. Record still
    // returns true for it, so that request gets its normal answer and only later ones fail.
    if (++server->changes == server->options.cutAfter)
        CutThePower();
    return true;
}

// Answers EIO itself, so a caller that gets true must only return.
bool Stopped(fuse_req_t req)
{
    if (!server->cut)
        return false;
    fuse_reply_err(req, EIO);
    return true;
}

// The node a request is about, or nothing once the request has been answered: EIO after the cut,
// ENOENT when there is no such node.
const Node* NodeFor(fuse_req_t req, Ino ino)
{
    if (Stopped(req))
        return nullptr;
    const Node* node = Live().find(ino);
    if (!node)
        fuse_reply_err(req, ENOENT);
    return node;
}

// Type bits come from the node's kind on top of its permission bits. The owner is the server's own
// user and group. Folders report 2 links and everything else 1, whatever hard links exist.
// st_blocks counts 512-byte units rounded up, so 1000 bytes gives 2.
struct stat AttributesOf(Ino ino, const Node& node)
{
    struct stat attributes {
    };
    attributes.st_ino = ino;
    attributes.st_mode = node.mode | (node.kind == Node::Kind::Folder ? S_IFDIR
                                      : node.kind == Node::Kind::Link ? S_IFLNK
                                                                      : S_IFREG);
    attributes.st_nlink = node.kind == Node::Kind::Folder ? 2 : 1;
    attributes.st_uid = ::getuid();
    attributes.st_gid = ::getgid();
    attributes.st_size = static_cast<off_t>(node.data.size());
    attributes.st_blksize = 4096;
    attributes.st_blocks = static_cast<blkcnt_t>((node.data.size() + 511) / 512);
    attributes.st_mtim = node.mtime;
    attributes.st_atim = node.atime;
    attributes.st_ctim = node.ctime;
    return attributes;
}

// The inode must exist in the live tree, since it is dereferenced without a check. Both timeouts
// are zero.
fuse_entry_param EntryOf(Ino ino)
{
    fuse_entry_param entry{};
    entry.ino = ino;
    entry.attr = AttributesOf(ino, *Live().find(ino));
    // Nothing cached in the kernel: this server alone knows the truth.
    entry.attr_timeout = 0;
    entry.entry_timeout = 0;
    return entry;
}

void ReplyEntry(fuse_req_t req, Ino ino)
{
    const auto entry = EntryOf(ino);
    fuse_reply_entry(req, &entry);
}

void Lookup(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    if (Stopped(req))
        return;
    // A lookup result of 0 means no such name.
    if (const Ino ino = Live().lookup(parent, name))
        ReplyEntry(req, ino);
    else
        fuse_reply_err(req, ENOENT);
}

void GetAttributes(fuse_req_t req, fuse_ino_t ino, fuse_file_info*)
{
    const Node* node = NodeFor(req, ino);
    if (!node)
        return;
    const auto attributes = AttributesOf(ino, *node);
    fuse_reply_attr(req, &attributes, 0);
}

// Size, mode and times are recorded as up to three separate changes, in that order, each counted
// toward the cut. EIO is answered only when a later part finds the power already cut; the change
// that triggers the cut still succeeds.
void SetAttributes(fuse_req_t req, fuse_ino_t ino, struct stat* wanted, int which, fuse_file_info*)
{
    const Node* node = NodeFor(req, ino);
    if (!node)
        return;
    bool running = true;
    if (which & FUSE_SET_ATTR_SIZE) {
        // Truncating a folder or a symbolic link both give EISDIR.
        if (node->kind != Node::Kind::File) {
            fuse_reply_err(req, EISDIR);
            return;
        }
        running = Record({.kind = Kind::Truncate,
                          .ino = ino,
                          .offset = static_cast<std::uint64_t>(wanted->st_size),
                          .mtime = Now()});
    }
    if (running && (which & FUSE_SET_ATTR_MODE))
        running = Record({.kind = Kind::Chmod,
                          .ino = ino,
                          .mode = static_cast<std::uint32_t>(wanted->st_mode & 07777)});
    if (running && (which & (FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME))) {
        const timespec now = Now();
        // Read again from the live tree after any size or mode change. The current times are
        // copied first so that a request setting only one keeps the other.
        const Node& current = *Live().find(ino);
        Change times{
            .kind = Kind::Times, .ino = ino, .mtime = current.mtime, .atime = current.atime};
        if (which & FUSE_SET_ATTR_ATIME)
            times.atime = (which & FUSE_SET_ATTR_ATIME_NOW) ? now : wanted->st_atim;
        if (which & FUSE_SET_ATTR_MTIME)
            times.mtime = (which & FUSE_SET_ATTR_MTIME_NOW) ? now : wanted->st_mtim;
        running = Record(std::move(times));
    }
    if (!running) {
        fuse_reply_err(req, EIO);
        return;
    }
    // Answers with the attributes as they stand after all the recorded changes.
    const auto attributes = AttributesOf(ino, *Live().find(ino));
    fuse_reply_attr(req, &attributes, 0);
}

void ReadLink(fuse_req_t req, fuse_ino_t ino)
{
    if (Stopped(req))
        return;
    const Node* node = Live().find(ino);
    // A missing node gives EINVAL here, not ENOENT.
    if (!node || node->kind != Node::Kind::Link)
        fuse_reply_err(req, EINVAL);
    else
        fuse_reply_readlink(req, node->data.c_str());
}

// Checks that `name` can be made in `parent`: 0, or the error to answer.
int CanMake(fuse_ino_t parent, const char* name)
{
    const Node* folder = Live().find(parent);
    if (!folder || folder->kind != Node::Kind::Folder)
        return ENOENT;
    // 255 matches the f_namemax that FileSystemStatus reports.
    if (std::strlen(name) > 255)
        return ENAMETOOLONG;
    return Live().lookup(parent, name) ? EEXIST : 0;
}

// Shared by every request that creates a name. It checks the name, takes a fresh inode number,
// stamps mtime and records the change. With opened set it answers as create (entry plus open
// file); otherwise it answers with the entry alone.
void Make(fuse_req_t req, Change change, fuse_file_info* opened = nullptr)
{
    if (const int error = CanMake(change.parent, change.name.c_str())) {
        fuse_reply_err(req, error);
        return;
    }
    change.ino = Live().newIno();
    change.mtime = Now();
    // Kept before the change is moved into Record.
    const Ino ino = change.ino;
    if (!Record(std::move(change))) {
        fuse_reply_err(req, EIO);
        return;
    }
    // The new node is read from the live tree, which already holds the recorded change.
    const auto entry = EntryOf(ino);
    if (opened)
        fuse_reply_create(req, &entry, opened);
    else
        fuse_reply_entry(req, &entry);
}

void MakeNode(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode, dev_t)
{
    if (Stopped(req))
        return;
    // Only regular files can be made this way; devices, fifos and sockets get EPERM and the device
    // number is ignored.
    if (!S_ISREG(mode)) {
        fuse_reply_err(req, EPERM);
        return;
    }
    Make(req, {.kind = Kind::Create, .parent = parent, .name = name, .mode = mode & 07777});
}

void MakeFolder(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode)
{
    if (!Stopped(req))
        Make(req, {.kind = Kind::Mkdir, .parent = parent, .name = name, .mode = mode & 07777});
}

// The link target travels in bytes, and symbolic links always get mode 0777.
void MakeLink(fuse_req_t req, const char* target, fuse_ino_t parent, const char* name)
{
    if (!Stopped(req))
        Make(
            req,
            {.kind = Kind::Symlink, .parent = parent, .name = name, .bytes = target, .mode = 0777});
}

void Create(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode, fuse_file_info* fi)
{
    if (Stopped(req))
        return;
    Make(req, {.kind = Kind::Create, .parent = parent, .name = name, .mode = mode & 07777}, fi);
}

void Remove(fuse_req_t req, fuse_ino_t parent, const char* name, bool folder)
{
    if (Stopped(req))
        return;
    const Ino ino = Live().lookup(parent, name);
    const Node* node = Live().find(ino);
    if (!node) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    // rmdir on a non-folder gives ENOTDIR, and unlink on a folder gives EISDIR.
    const bool isFolder = node->kind == Node::Kind::Folder;
    if (folder != isFolder) {
        fuse_reply_err(req, folder ? ENOTDIR : EISDIR);
        return;
    }
    if (isFolder && !node->entries.empty()) {
        fuse_reply_err(req, ENOTEMPTY);
        return;
    }
    // The change carries the inode as well as the parent and name of the entry it removes.
    const bool running = Record(
        {.kind = folder ? Kind::Rmdir : Kind::Unlink, .ino = ino, .parent = parent, .name = name});
    fuse_reply_err(req, running ? 0 : EIO);
}

void Unlink(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    Remove(req, parent, name, false);
}

void RemoveFolder(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    Remove(req, parent, name, true);
}

// RENAME_EXCHANGE is refused with EINVAL. A target that already names the same inode answers
// success without recording a change. A target that would be replaced must be of the same kind
// and, if a folder, empty; with RENAME_NOREPLACE any existing target gives EEXIST.
void Rename(fuse_req_t req, fuse_ino_t parent, const char* name, fuse_ino_t toParent,
            const char* toName, unsigned int flags)
{
    if (Stopped(req))
        return;
    const Ino ino = Live().lookup(parent, name);
    const Node* node = Live().find(ino);
    const Node* toFolder = Live().find(toParent);
    if (!node || !toFolder || toFolder->kind != Node::Kind::Folder) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    if (flags & RENAME_EXCHANGE) {
        fuse_reply_err(req, EINVAL);
        return;
    }
    const Ino replaced = Live().lookup(toParent, toName);
    if (replaced == ino) {
        fuse_reply_err(req, 0);
        return;
    }
    if (const Node* target = Live().find(replaced)) {
        if (flags & RENAME_NOREPLACE) {
            fuse_reply_err(req, EEXIST);
            return;
        }
        const bool targetIsFolder = target->kind == Node::Kind::Folder;
        if (targetIsFolder != (node->kind == Node::Kind::Folder)) {
            fuse_reply_err(req, targetIsFolder ? EISDIR : ENOTDIR);
            return;
        }
        if (targetIsFolder && !target->entries.empty()) {
            fuse_reply_err(req, ENOTEMPTY);
            return;
        }
    }
    const bool running = Record({.kind = Kind::Rename,
                                 .ino = ino,
                                 .parent = parent,
                                 .name = name,
                                 .toParent = toParent,
                                 .toName = toName});
    fuse_reply_err(req, running ? 0 : EIO);
}

// A missing source or a folder gives EPERM. The answer carries the source's entry, whose reported
// link count stays 1.
void HardLink(fuse_req_t req, fuse_ino_t ino, fuse_ino_t parent, const char* name)
{
    if (Stopped(req))
        return;
    const Node* node = Live().find(ino);
    if (!node || node->kind == Node::Kind::Folder) {
        fuse_reply_err(req, EPERM);
        return;
    }
    if (const int error = CanMake(parent, name)) {
        fuse_reply_err(req, error);
        return;
    }
    if (!Record({.kind = Kind::Link, .ino = ino, .parent = parent, .name = name}))
        fuse_reply_err(req, EIO);
    else
        ReplyEntry(req, ino);
}

void Open(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi)
{
    const Node* node = NodeFor(req, ino);
    if (!node)
        return;
    if (node->kind == Node::Kind::Folder)
        fuse_reply_err(req, EISDIR);
    else
        fuse_reply_open(req, fi);
}

void Read(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset, fuse_file_info*)
{
    const Node* node = NodeFor(req, ino);
    if (!node)
        return;
    // Offsets past the end are clamped to the size: for 10 bytes, offset 20 reads nothing, and
    // offset 8 with size 4 returns 2 bytes.
    const auto from = std::min<std::size_t>(static_cast<std::size_t>(offset), node->data.size());
    const auto length = std::min(size, node->data.size() - from);
    fuse_reply_buf(req, node->data.data() + from, length);
}

void Write(fuse_req_t req, fuse_ino_t ino, const char* bytes, size_t size, off_t offset,
           fuse_file_info*)
{
    if (!NodeFor(req, ino))
        return;
    // The bytes are copied into the change, and the full requested size is answered as written.
    if (!Record({.kind = Kind::Write,
                 .ino = ino,
                 .offset = static_cast<std::uint64_t>(offset),
                 .bytes = std::string(bytes, size),
                 .mtime = Now()}))
        fuse_reply_err(req, EIO);
    else
        fuse_reply_write(req, size);
}

// Closing a file records nothing. Here the log learns of flushes only from FlushFile, FlushFolder,
// Control and a clean unmount.
void Answered(fuse_req_t req, fuse_ino_t, fuse_file_info*)
{
    fuse_reply_err(req, 0);
}

void FlushFile(fuse_req_t req, fuse_ino_t ino, int dataOnly, fuse_file_info*)
{
    if (Stopped(req))
        return;
    // dataOnly is set for fdatasync; what that makes durable is left to the log and its model.
    server->log->fileFlushed(ino, dataOnly != 0);
    fuse_reply_err(req, 0);
}

void FlushFolder(fuse_req_t req, fuse_ino_t ino, int, fuse_file_info*)
{
    if (Stopped(req))
        return;
    server->log->folderFlushed(ino);
    fuse_reply_err(req, 0);
}

// A folder's names as they were when it was opened, so that a listing in several parts is one.
struct Listing {
    // Each name paired with its attributes as they were at open time.
    std::vector<std::pair<std::string, struct stat>> entries;
};

// Takes the snapshot and hands ownership of the Listing to the open handle through fh, until
// CloseFolder deletes it.
void OpenFolder(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi)
{
    if (Stopped(req))
        return;
    const Node* node = Live().find(ino);
    if (!node || node->kind != Node::Kind::Folder) {
        fuse_reply_err(req, ENOTDIR);
        return;
    }
    auto listing = std::make_unique<Listing>();
    listing->entries.emplace_back(".", AttributesOf(ino, *node));
    // ".." gets the folder's own inode and attributes; the parent is not looked up.
    listing->entries.emplace_back("..", AttributesOf(ino, *node));
    for (const auto& [name, child] : node->entries)
        listing->entries.emplace_back(name, AttributesOf(child, *Live().find(child)));
    fi->fh = reinterpret_cast<std::uint64_t>(listing.release());
    fuse_reply_open(req, fi);
}

// The offset is the index of the next entry, because each entry is added with offset i + 1.
// Filling stops at the first entry that does not fit, since fuse_add_direntry returns the size it
// needs even when it writes nothing.
void ReadFolder(fuse_req_t req, fuse_ino_t, size_t size, off_t offset, fuse_file_info* fi)
{
    if (Stopped(req))
        return;
    const auto& entries = reinterpret_cast<Listing*>(fi->fh)->entries;
    std::vector<char> buffer(size);
    std::size_t used = 0;
    for (auto i = static_cast<std::size_t>(offset); i < entries.size(); ++i) {
        const std::size_t needed =
            fuse_add_direntry(req, buffer.data() + used, size - used, entries[i].first.c_str(),
                              &entries[i].second, static_cast<off_t>(i + 1));
        if (needed > size - used)
            break;
        used += needed;
    }
    fuse_reply_buf(req, buffer.data(), used);
}

void CloseFolder(fuse_req_t req, fuse_ino_t, fuse_file_info* fi)
{
    // Runs after the cut as well, so every listing is still freed.
    delete reinterpret_cast<Listing*>(fi->fh);
    fuse_reply_err(req, 0);
}

void FileSystemStatus(fuse_req_t req, fuse_ino_t)
{
    if (Stopped(req))
        return;
    struct statvfs status {
    };
    // Fixed figures: 2^20 blocks of 4096 bytes and 2^20 inodes, all reported free.
    status.f_bsize = status.f_frsize = 4096;
    status.f_blocks = status.f_bfree = status.f_bavail = 1 << 20;
    status.f_files = status.f_ffree = 1 << 20;
    status.f_namemax = 255;
    fuse_reply_statfs(req, &status);
}

void Control(fuse_req_t req, fuse_ino_t, unsigned int command, void*, fuse_file_info*, unsigned,
             const void*, size_t, size_t)
{
    if (Stopped(req))
        return;
    // Any other command gets ENOTTY, which the syncfs shim ignores.
    if (command != POWERCUT_SYNCFS) {
        fuse_reply_err(req, ENOTTY);
        return;
    }
    server->log->everythingFlushed();
    fuse_reply_ioctl(req, 0, nullptr, 0);
}

void Allocate(fuse_req_t req, fuse_ino_t, int, off_t, off_t, fuse_file_info*)
{
    // Refused, so file contents change only through write and truncate.
    fuse_reply_err(req, EOPNOTSUPP);
}

void Init(void*, fuse_conn_info* connection)
{
    // Allows the ioctl on a folder descriptor, so a syncfs made through an open folder still
    // reaches Control.
    if (connection->capable & FUSE_CAP_IOCTL_DIR)
        connection->want |= FUSE_CAP_IOCTL_DIR;
    // Every write reaches the server when the program makes it.
    connection->want &= ~FUSE_CAP_WRITEBACK_CACHE;
}

// Operations left null are answered by libfuse with ENOSYS.
fuse_lowlevel_ops Operations()
{
    fuse_lowlevel_ops ops{};
    ops.init = Init;
    ops.lookup = Lookup;
    ops.getattr = GetAttributes;
    ops.setattr = SetAttributes;
    ops.readlink = ReadLink;
    ops.mknod = MakeNode;
    ops.mkdir = MakeFolder;
    ops.unlink = Unlink;
    ops.rmdir = RemoveFolder;
    ops.symlink = MakeLink;
    ops.rename = Rename;
    ops.link = HardLink;
    ops.open = Open;
    ops.read = Read;
    ops.write = Write;
    ops.flush = Answered;
    ops.release = Answered;
    ops.fsync = FlushFile;
    ops.opendir = OpenFolder;
    ops.readdir = ReadFolder;
    ops.releasedir = CloseFolder;
    ops.fsyncdir = FlushFolder;
    ops.statfs = FileSystemStatus;
    ops.create = Create;
    ops.ioctl = Control;
    ops.fallocate = Allocate;
    return ops;
}

// The exit status when the kernel refuses the mount: the sweep is skipped then, not failed.
constexpr int CannotMount = 3;

int Usage()
{
    std::cerr << "usage: powercutfs --backing DIR --model posix|ext4 [--cut-after K --states DIR "
                 "--seen FILE] "
                 "[--count FILE] MOUNTPOINT\n";
    // Status 2 for bad arguments, apart from 1 for a FUSE failure and CannotMount.
    return 2;
}

// Each value option takes the next argument. An option with no value left, an unknown option, a
// second mount point or a bad model fails the whole parse. A non-numeric --cut-after makes stoul
// throw.
std::optional<Options> ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--backing" && hasValue)
            options.backing = argv[++i];
        else if (arg == "--states" && hasValue)
            options.states = argv[++i];
        else if (arg == "--seen" && hasValue)
            options.seen = argv[++i];
        else if (arg == "--inodes" && hasValue)
            options.inodes = argv[++i];
        else if (arg == "--count" && hasValue)
            options.count = argv[++i];
        else if (arg == "--cut-after" && hasValue)
            options.cutAfter = std::stoul(argv[++i]);
        else if (arg == "--model" && hasValue) {
            const std::string model = argv[++i];
            if (model != "posix" && model != "ext4")
                return std::nullopt;
            options.model = model == "posix" ? Durability::Posix : Durability::Ext4;
        } else if (arg[0] != '-' && options.mountPoint.empty())
            options.mountPoint = arg;
        else
            return std::nullopt;
    }
    // A cut needs a states folder; --seen, --count and --inodes stay optional.
    if (options.backing.empty() || options.mountPoint.empty() ||
        (options.cutAfter && options.states.empty()))
        return std::nullopt;
    return options;
}

} // namespace
} // namespace powercut

int main(int argc, char** argv)
{
    using namespace powercut;
    const auto options = ReadOptions(argc, argv);
    if (!options)
        return Usage();
    Server state;
    state.options = *options;
    // The backing tree is loaded, plus the inode list when given, so a saved crash state is served
    // again with its own inode numbers.
    state.log.emplace(FsState::Load(options->backing, options->inodes), options->model);
    server = &state;

    char name[] = "powercutfs";
    char option[] = "-o";
    char settings[] = "fsname=powercut,subtype=powercut";
    char* fuseArgv[] = {name, option, settings, nullptr};
    // Three arguments; the trailing null is not counted.
    fuse_args args = FUSE_ARGS_INIT(3, fuseArgv);
    const auto ops = Operations();
    fuse_session* session = fuse_session_new(&args, &ops, sizeof ops, nullptr);
    if (!session || fuse_set_signal_handlers(session) != 0)
        return 1;
    if (fuse_session_mount(session, options->mountPoint.c_str()) != 0) {
        std::cerr << "powercutfs: cannot mount " << options->mountPoint << "\n";
        return CannotMount;
    }
    // Flushed with endl so that a process reading stdout knows at once that the mount is in place.
    std::cout << "mounted" << std::endl;
    // Serves requests until the file system is unmounted or a signal stops the loop.
    const int served = fuse_session_loop(session);
    fuse_session_unmount(session);
    fuse_remove_signal_handlers(session);
    fuse_session_destroy(session);

    // After a cut the backing folder already holds the durable state and must not be overwritten
    // with the live tree.
    if (!state.cut) {
        // A clean unmount: everything reaches the disk.
        state.log->everythingFlushed();
        std::filesystem::remove_all(options->backing);
        state.log->live().materialize(options->backing);
    }
    // Written whether or not the power was cut.
    if (!options->count.empty())
        std::ofstream(options->count) << state.changes << "\n";
    return served < 0 ? 1 : 0;
}
