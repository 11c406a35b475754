#pragma once

#include <string>

namespace morvane::platform
{

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

// From the file system of the drive's root: tmpfs/ramfs -> RamDisk; nfs, cifs, smb, sshfs and
// other network file systems -> Remote; iso9660/udf -> CdRom; a root under /media or /run/media
// -> Removable; a drive that is not mapped or whose link target is missing -> NoRootDir;
// everything else -> Fixed.
DriveType TypeOfDrive(char letter);

// PREFIX/dosdevices/x:.label, first line, when present; else empty.
std::string VolumeLabel(char letter);

} // namespace morvane::platform
