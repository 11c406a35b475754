#pragma once

// Helpers shared by the Linux host layer; not part of its interface.

#include "platform/FileOps.h"
#include "platform/Result.h"

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace morvane::platform::detail
{

inline char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
inline char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
inline bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// "folder/name", without doubling the '/' of the root folder.
std::string JoinHost(std::string_view folder, std::string_view name);

// An absolute host path with "." and ".." applied and no empty components, so that prefixes
// can be compared component by component.  A relative path is taken from the working folder.
std::string NormaliseLexically(std::string_view hostPath);

// "Cannot write c:\x\a.txt" (the path as the user gave it).
std::string Cannot(std::string_view action, std::string_view shownPath);
// head + ": " + the reason + ".", titled "File Error".
Failure FileFailure(std::string_view head, int error);
Failure FileFailure(std::string_view head, std::string_view reason);

// The process's umask, read without changing it where the kernel allows.
mode_t CurrentUmask();

// Files being written to be renamed into place later ("staged") are hidden and carry this
// prefix, so that what a crash leaves of them can be found and removed.
inline constexpr std::string_view StagingPrefix = ".morvane-";

// A path the user gave, as a host path, or the failure to show for it.
Result<std::string> Resolve(std::string_view action, std::string_view path);

// The mode a new file is created with.
mode_t FileMode(Access access);

// Creates a new staged file with a unique name in the open folder `folder` and opens it for
// writing; its name goes to `name`.  The descriptor, or -1 with errno set.
int CreateStaged(int folder, Access access, std::string& name);

// Flushes an open folder's entries; 0 or errno.  One of the points the fault seam counts.
int FsyncFolder(int folder);

FileIdentity IdentityOfStat(const struct stat& info);

} // namespace morvane::platform::detail
