#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// An open folder on Linux is a descriptor, and every call on its files is made relative to it.
namespace morvane::platform::detail
{

int OpenFolderHandle(const std::string& hostPath, Hold hold, NativeHandle& handle)
{
    constexpr int Folder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    // Pinned: the drive's root as configured (following the link that a drive is), then every
    // further component without following a link.
    const auto split = hold == Hold::Pinned ? SplitAtDriveRoot(hostPath) : std::nullopt;
    int fd = ::open(split ? split->root.c_str() : hostPath.c_str(), Folder);
    if (split) {
        for (const auto component : split->components) {
            if (fd < 0)
                break;
            const int next = ::openat(fd, std::string(component).c_str(), Folder | O_NOFOLLOW);
            const int error = errno;
            ::close(fd);
            fd = next;
            errno = error;
        }
    }
    return Opened(fd, handle);
}

int OpenFileIn(FolderRef folder, std::string_view name, Intent intent, NativeHandle& handle)
{
    return Opened(OpenWithoutWaiting(Descriptor(folder.handle), std::string(name).c_str(), intent,
                                     O_NOFOLLOW),
                  handle);
}

int CreateFileIn(FolderRef folder, std::string_view name, Access access, NativeHandle& handle)
{
    const std::string file(name);
    const int fd = ::openat(Descriptor(folder.handle), file.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && access != Access::OwnerOnly && ::fchmod(fd, FileMode(access)) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlinkat(Descriptor(folder.handle), file.c_str(), 0);
        return error;
    }
    return Opened(fd, handle);
}

int RenameIn(FolderRef folder, std::string_view from, std::string_view to)
{
    if (::renameat(Descriptor(folder.handle), std::string(from).c_str(), Descriptor(folder.handle),
                   std::string(to).c_str()) != 0)
        return errno;
    return 0;
}

int RemoveIn(FolderRef folder, std::string_view name)
{
    if (::unlinkat(Descriptor(folder.handle), std::string(name).c_str(), 0) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

std::optional<FileIdentity> IdentityIn(FolderRef folder, std::string_view name)
{
    struct stat info {
    };
    if (::fstatat(Descriptor(folder.handle), std::string(name).c_str(), &info,
                  AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}

namespace
{

// A listing of the folder from its first entry, on a descriptor of its own, so that the folder's
// handle is neither moved nor closed with it; nothing when the folder cannot be read.
DIR* ReadFromTheStart(FolderRef folder)
{
    const int fd = ::openat(Descriptor(folder.handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr && fd >= 0)
        ::close(fd);
    return dir;
}

} // namespace

void ForEachEntryIn(FolderRef folder, const std::function<void(const FolderEntry&)>& visit)
{
    VisitEntries(ReadFromTheStart(folder), visit);
}

void ForEachName(FolderRef folder, const std::function<void(std::string_view, bool)>& visit)
{
    DIR* dir = ReadFromTheStart(folder);
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // A link counts by what it leads to; some file systems tell no type at all.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {
            };
            isFolder = ::fstatat(Descriptor(folder.handle), entry->d_name, &info, 0) == 0 &&
                       S_ISDIR(info.st_mode);
        }
        visit(name, isFolder);
    }
    ::closedir(dir);
}

int SyncEntries(NativeHandle folder)
{
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    if (::fsync(Descriptor(folder)) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

int SyncFileSystemOf(NativeHandle folder)
{
    return ::syncfs(Descriptor(folder)) == 0 ? 0 : errno;
}

} // namespace morvane::platform::detail
