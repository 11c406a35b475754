#pragma once

// Helpers shared by the host layer's files; not part of its interface.  They are written once,
// on top of the host's own calls (HostCalls.h).

#include "platform/FolderListing.h"
#include "platform/HostCalls.h"
#include "platform/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// Whether two names of the host are one name, as its file system compares them.
bool SameHostName(std::string_view a, std::string_view b);

// "X:" at the start: a drive path (or the drive part of a host path that starts so).
inline bool IsDrivePath(std::string_view path)
{
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// The components of a drive path ("c:\a\b" -> "a", "b"), split on '\' and '/' alike (a host may
// take either as a separator; splitting on '/' also keeps a "/.." inside a component from
// escaping the drive), empty ones dropped.  Nothing for a path that is not absolute on its drive
// ("c:x"), holds a NUL, or has a "." or ".." component.
std::optional<std::vector<std::string_view>> DrivePathComponents(std::string_view drivePath);

// "folder/name", without doubling the separator of a root folder.
std::string JoinHost(std::string_view folder, std::string_view name);

// The last component of a host path.
std::string_view HostName(std::string_view hostPath);

// Whether an absolute host path lies below an absolute host folder (not the folder itself), names
// compared as the file system compares them.
bool IsBelow(std::string_view path, std::string_view folder);

// The value of an environment variable; empty when it is not set.
std::string EnvText(const char* name);

// "Cannot write c:\x\a.txt" (the path as the user gave it).
std::string Cannot(std::string_view action, std::string_view shownPath);
// head + ": " + the reason + ".", titled "File Error".  `error` is the host's own code.
Failure FileFailure(std::string_view head, int error);
Failure FileFailure(std::string_view head, std::string_view reason);

// Files being written to be renamed into place later ("staged") are hidden and carry this
// prefix, so that what a crash leaves of them can be found and removed.
inline constexpr std::string_view StagingPrefix = ".morvane-";

// What a folder holds, from a walk over its entries (ForEachEntry, ForEachEntryIn): its plain
// files with their sizes in listing order, and what it holds besides them.
using EntryWalk = std::function<void(const std::function<void(const FolderEntry&)>&)>;
std::vector<ListedFile> FilesWithSizes(const EntryWalk& walk);
UnlistedFiles Unlisted(const EntryWalk& walk);

// A path the user gave, as a host path, or the failure to show for it.
Result<std::string> Resolve(std::string_view action, std::string_view path);

// A host path split at the root of the drive that reaches it (as DriveMap::toDrive finds it):
// the root, and the components below it, in order.  Nothing when no drive reaches it by its
// spelling.
struct SplitPath {
    std::string root;
    std::vector<std::string_view> components; // views into the path that was split
};
std::optional<SplitPath> SplitAtDriveRoot(std::string_view hostPath);

// Creates an absolute host folder and whatever of its parents is missing, each with the access
// asked for; 0 or the host's error code of the step that failed.
int CreateFolders(const std::string& absolute, Access access);

// ---- A prefix's drives

// The name of a drive's label file in a prefix's dosdevices/: its entry's name and ".label".
std::string LabelFileName(char letter);
// Writes the label that a default drive gets into a dosdevices/ folder being built (owner-only,
// as a new file: never over one that is there); 0, also for a drive that has no default label,
// or the host's error code.
int WriteDefaultLabel(const std::string& dosdevices, char letter);

// The first line of a small text file, without its line end (read no further than 64 KiB);
// nothing when the file cannot be read.
std::optional<std::string> ReadFirstLine(const std::string& hostPath);

} // namespace morvane::platform::detail
