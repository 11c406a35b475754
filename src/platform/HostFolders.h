#pragma once

#include <string_view>

namespace morvane::platform
{

// Whether a host path is a host folder or lies below it, as the host's file system tells names
// and folders apart (see the backend's header).
bool IsInsideFolder(std::string_view hostPath, std::string_view hostFolder);

// Whether the host's file system takes two names that differ only in letter case as one name.
bool HostNamesFoldCase();

// The host's own folders (see the backend's header) and the prefix's bookkeeping (everything in
// it but the drives it keeps, such as drive_c), which no drive path may reach for encryption.
bool IsProtectedHostFolder(std::string_view hostPath);

} // namespace morvane::platform
