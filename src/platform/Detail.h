#pragma once

// Helpers shared by the host layer's files; not part of its interface.  What each host does its
// own way is declared here and defined in posix/ or windows/.

#include "platform/FileOps.h"
#include "platform/Result.h"

#include <cstdint>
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

// "X:" at the start: a drive path (or, on Windows, the drive part of a host path).
inline bool IsDrivePath(std::string_view path)
{
    return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// The components of a drive path ("c:\a\b" -> "a", "b"), split on '\' and '/' alike (both
// separate components on Windows; splitting on '/' also keeps a "/.." inside a component from
// escaping the drive), empty ones dropped.  Nothing for a path that is not absolute on its
// drive ("c:x"), holds a NUL, or has a "." or ".." component.
std::optional<std::vector<std::string_view>> DrivePathComponents(std::string_view drivePath);

// Whether a path is a host path rather than a drive path: "/x" on Linux, "\\?\X:\x" on Windows.
bool IsHostPath(std::string_view path);

// The host's separator between folder and name.
extern const char HostSeparator;

// "folder/name", without doubling the separator of a root folder.
std::string JoinHost(std::string_view folder, std::string_view name);

// The last component of a host path.
std::string_view HostName(std::string_view hostPath);

// "Cannot write c:\x\a.txt" (the path as the user gave it).
std::string Cannot(std::string_view action, std::string_view shownPath);
// head + ": " + the reason + ".", titled "File Error".  `error` is the host's own code (errno
// on Linux, the system error code on Windows).
Failure FileFailure(std::string_view head, int error);
Failure FileFailure(std::string_view head, std::string_view reason);

// The host's codes for the failures the layer itself reports.
extern const int DiskFullError;   // what an injected fault fails with
extern const int IsAFolderError;  // a folder where a file was asked for
extern const int InvalidArgError; // a negative offset, a name that is no file
extern const int ExistsError;     // a file where a folder is to be created

// Ends the process at once, as a power cut would: no clean-up, no flush.
[[noreturn]] void KillThisProcess();

// Files being written to be renamed into place later ("staged") are hidden and carry this
// prefix, so that what a crash leaves of them can be found and removed.
inline constexpr std::string_view StagingPrefix = ".morvane-";

// A path the user gave, as a host path, or the failure to show for it.
Result<std::string> Resolve(std::string_view action, std::string_view path);

// Renames a host path over another, replacing it (written through on Windows); 0 or the
// host's error code.
int RenameHost(const std::string& from, const std::string& to);

// Closes a handle of the host; the error, if any, is dropped (see File::close for the checked
// form).
void CloseNative(NativeHandle handle);

// One entry of a folder, as the listings see it.
struct FolderEntry {
    std::string_view name;
    enum class Kind { File, Folder, Special } kind = Kind::File; // Special: links, devices, ...
    bool hidden = false;    // "." names on Linux; the hidden or system attribute on Windows
    bool unnamable = false; // no drive path can carry the name
    std::int64_t size = 0;  // of a file
};
// Calls `visit` for every entry of a host folder but "." and "..".  A folder that cannot be
// read has no entries.
void ForEachEntry(const std::string& hostFolder,
                  const std::function<void(const FolderEntry&)>& visit);
// The host's pseudo file systems, whose folders are never listed (/proc, /sys, /dev and /run
// at the root on Linux; none on Windows).
bool IsPseudoFileSystem(const std::string& hostFolder, std::string_view name);

} // namespace morvane::platform::detail
