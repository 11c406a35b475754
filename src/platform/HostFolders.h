#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform
{

// A path, drive path or host path, as the host finally names it (see the backend's header): the
// form in which two paths to one folder compare equal.  A drive path is resolved from its drive's
// root, which the drive map resolved when the drive was first used, so only what lies below the
// root is looked at.  Nothing when the path reaches no host path.
std::optional<std::string> FinalPath(std::string_view path);

// Whether a path (drive path or host path) is a folder or lies below it, both compared in their
// final form and as the host's file system tells names apart.
bool IsInsideFolder(std::string_view path, std::string_view folder);
// The same for a folder resolved before (as FinalPath gave it), which is not asked again.
bool IsInsideFinalFolder(std::string_view path, std::string_view finalFolder);

// Whether the host's file system takes two names that differ only in letter case as one name.
bool HostNamesFoldCase();

// Whether a path (drive path or host path) is or lies in one of the host's own folders (see the
// backend's header) or the prefix's bookkeeping (everything in it but the drives it keeps, such
// as drive_c), which no drive path may reach for encryption.  The path is resolved once; the
// host's folders, the prefix and the drives' roots once per process.
bool IsProtectedHostFolder(std::string_view path);

} // namespace morvane::platform
