#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "platform/posix/PosixDetail.h"

#include <cstdio>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace morvane::platform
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

DriveType TypeOfDrive(char letter)
{
    const auto root = Drives().rootOf(letter);
    if (!root)
        return DriveType::NoRootDir;
    struct stat info {
    };
    if (::stat(root->c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return DriveType::NoRootDir;
    // Desktops mount USB sticks and card readers here; their file systems say nothing of it.
    if (IsUnder(*root, "/media") || IsUnder(*root, "/run/media"))
        return DriveType::Removable;
    struct statfs fs {
    };
    if (::statfs(root->c_str(), &fs) != 0)
        return DriveType::Unknown;
    return TypeOfFileSystem(fs.f_type);
}

std::string VolumeLabel(char letter)
{
    const std::string& prefix = Drives().prefix();
    if (prefix.empty() || !detail::IsAsciiLetter(letter))
        return {};
    const std::string path = detail::JoinHost(
        prefix, "dosdevices/" + std::string(1, detail::AsciiLower(letter)) + ":.label");
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr)
        return {};
    std::string label;
    char block[256];
    // The first line only, however long it is.
    while (std::fgets(block, sizeof block, file) != nullptr) {
        label += block;
        if (label.back() == '\n')
            break;
    }
    std::fclose(file);
    while (!label.empty() && (label.back() == '\r' || label.back() == '\n'))
        label.pop_back();
    return label;
}

} // namespace morvane::platform
