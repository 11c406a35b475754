#pragma once

#include <string_view>

namespace morvane::platform
{

// Whether a host path is a host folder or lies below it: links resolved on Linux, letter case
// ignored on Windows, as each file system tells names apart.
bool IsInsideFolder(std::string_view hostPath, std::string_view hostFolder);

// The host's own folders (Linux: /bin, /boot, /dev, /etc, /lib*, /proc, /run, /sbin, /sys, /usr,
// /var; Windows: the Windows folder and the program folders) and the prefix's bookkeeping
// (everything in it but the drives it keeps, such as drive_c), which no drive path may reach
// for encryption.
bool IsProtectedHostFolder(std::string_view hostPath);

} // namespace morvane::platform
