#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane::platform::detail
{

int RestrictFolderToOwner(const std::string& hostPath, FolderRefusal& refusal)
{
    refusal = FolderRefusal::None;
    NativeHandle handle = NoHandle;
    if (const int error = Opened(
            ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), handle)) {
        struct stat info {
        };
        if (::lstat(hostPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            refusal = FolderRefusal::Link;
        return error;
    }
    const HeldHandle folder(handle);
    struct stat info {
    };
    if (::fstat(Descriptor(handle), &info) != 0)
        return errno;
    // Even where the host would let the change through (to root), a folder of another user stays
    // theirs: its owner could open it up again at any time.
    if (info.st_uid != ::geteuid()) {
        refusal = FolderRefusal::OthersFolder;
        return EPERM;
    }
    if ((info.st_mode & 07777) != 0700 && ::fchmod(Descriptor(handle), 0700) != 0)
        return errno;
    return 0;
}

} // namespace morvane::platform::detail
