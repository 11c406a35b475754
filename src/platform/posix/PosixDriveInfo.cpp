#include "platform/posix/PosixDetail.h"

#include <linux/magic.h>
#include <sys/vfs.h>

namespace morvane::platform::detail
{

namespace
{

bool IsUnder(std::string_view path, std::string_view folder)
{
    return path.size() > folder.size() + 1 && path.starts_with(folder) &&
           path[folder.size()] == '/';
}

DriveType TypeOfFileSystem(decltype(statfs::f_type) type)
{
    switch (static_cast<unsigned long>(type) & 0xFFFFFFFFUL) {
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
        return DriveType::RamDisk;
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case CODA_SUPER_MAGIC:
    case NCP_SUPER_MAGIC:
    case V9FS_MAGIC:
        return DriveType::Remote;
    case ISOFS_SUPER_MAGIC:
    case UDF_SUPER_MAGIC:
        return DriveType::CdRom;
    default:
        // FUSE included: statfs shows sshfs and a local FUSE file system alike.
        return DriveType::Fixed;
    }
}

} // namespace

DriveType TypeOfRoot(const std::string& root)
{
    // Desktops mount USB sticks and card readers here; their file systems say nothing of it.
    if (IsUnder(root, "/media") || IsUnder(root, "/run/media"))
        return DriveType::Removable;
    struct statfs fs {
    };
    if (::statfs(root.c_str(), &fs) != 0)
        return DriveType::Unknown;
    return TypeOfFileSystem(fs.f_type);
}

std::string DriveFileName(char letter)
{
    return {AsciiLower(letter), ':'};
}

std::string SystemVolumeLabel(char)
{
    return {}; // every drive is a prefix's
}

} // namespace morvane::platform::detail
