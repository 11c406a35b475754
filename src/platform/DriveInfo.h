#pragma once

#include <string>

namespace morvane::platform
{

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

// What the host tells of the volume that holds the drive's root (see the backend's header); a
// drive that is not mapped or whose root is no existing folder -> NoRootDir.
DriveType TypeOfDrive(char letter);

// A prefix's drive: the first line of its label file in PREFIX/dosdevices/ (the drive's entry
// and ".label") when present, else empty.  A drive of the machine's own: the volume's label.
std::string VolumeLabel(char letter);

} // namespace morvane::platform
