#pragma once

// The Windows backend of the host layer, and what it means on this host:
// - Handles are the system's HANDLEs.  Host paths are absolute, with '/' between their
//   components ("C:/a/b", "//server/share/a"), which the system's calls take as they take '\':
//   so they cannot be mistaken for the program's drive paths ("c:\a\b"), which a prefix may map
//   elsewhere.  Without a prefix the drives are the machine's own and "c:\x" is the file "C:/x".
// - Texts and names are the user's ANSI code page, crossing to the system's UTF-16 in
//   WideText.h; a name the code page cannot carry is refused, or counted as unnamable, never
//   changed into another.  The file system ignores letter case.  A component Windows would take
//   for something else (a ':', a device name, a trailing dot or blank, <>"|?*) names no file.
// - A prefix's dosdevices\ holds one text file per drive, named by its letter ("c"), whose first
//   line is the drive's root (absolute, or relative to dosdevices\): Windows has no "c:" file
//   names and lets no ordinary user make symbolic links.  Its label file is "c.label".  The
//   prefix is BRISEL_PREFIX only; the default z: is the root of the system's drive.
// - An open folder is a handle held without sharing deletion, opened only when no component
//   below the drive's root is a reparse point, and checked once opened to be the folder its path
//   names: while it is open, neither it nor any folder above it can be renamed or deleted.  Its
//   files are reached through the handle, by names relative to it, never by its path.
// - Names a path would change (a trailing dot or blank is dropped from a path's last component)
//   are taken as they stand by the calls relative to an open folder.
// - Owner-only files and folders get a protected access list that lets in the creating user
//   alone.
// - Renames are written through (MOVEFILE_WRITE_THROUGH, or FILE_WRITE_THROUGH on the file an
//   open folder renames): a folder's entries need no flush.  No ordinary user can flush a whole
//   volume, so a file written through the layer is flushed when it is closed, and a wiped one as
//   it is wiped; flushing a file system is then left with nothing to do.
// - Hidden: the hidden or system attribute (a folder so marked hides what lies below it), and
//   the program's own staged names (which carry no attribute).  Special: reparse points (links,
//   junctions) and devices.  No pseudo file systems.
// - Drive types and labels of the machine's own drives as the system tells them
//   (GetDriveTypeW, GetVolumeInformationW).  The host's own folders: the Windows folder, the
//   program folders (ProgramFiles, ProgramFiles(x86), ProgramW6432, ProgramData) and the Startup
//   folders; paths are compared by their final long names, ignoring case.
// - Random bytes from BCryptGenRandom; the run lock is LockFileEx; the regional settings are the
//   user's locale; the fault seam's kill is TerminateProcess with exit code 137.

#include "platform/Detail.h"
#include "platform/windows/WideText.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform::detail
{

// A path of any form the system understands ("C:\x", "x", "..\y", "C:/x") as an absolute host
// path with "." and ".." applied; nothing when it cannot be one (a device path among them).
std::optional<std::string> FullHostPath(std::string_view path);

// The path the system finally gives an open file or folder, as a host path: its 8.3 short names
// long, the links and junctions on the way resolved.  Nothing when the system cannot tell it or
// the code page cannot carry it.
std::optional<std::string> FinalPathOf(HANDLE handle);
// A host path as the system finally names it, as weakly_canonical does on Linux: the part that
// exists as FinalPathOf gives it, the rest as spelled.  Nothing when it cannot be a full path.
std::optional<std::string> FinalHostPath(std::string_view path);
// Security for a new file or folder: owner-only gives the creating user alone full access (a
// protected access list, nothing inherited); otherwise the folder's inherited defaults.  When
// owner-only cannot be built, error() says why, and nothing may be created with it.
class NewFileSecurity
{
public:
    explicit NewFileSecurity(Access access);
    int error() const { return m_error; }
    NewFileSecurity(const NewFileSecurity&) = delete;
    NewFileSecurity& operator=(const NewFileSecurity&) = delete;
    ~NewFileSecurity();
    SECURITY_ATTRIBUTES* get() { return m_descriptor ? &m_attributes : nullptr; }
    PSECURITY_DESCRIPTOR descriptor() const { return m_descriptor; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
    int m_error = 0;
};

// The identity of what stands at a host path, a link itself or what it leads to.
std::optional<FileIdentity> IdentityOfPath(const std::string& hostPath, Links links);
// The identity of what an open handle stands for.
std::optional<FileIdentity> IdentityOfHandle(NativeHandle handle);

// Opens a host path with CreateFileW; an invalid handle with the last error set otherwise.
HANDLE OpenHost(const std::string& hostPath, DWORD access, DWORD share, DWORD disposition,
                DWORD flags, SECURITY_ATTRIBUTES* security = nullptr);

// A handle of the layer as the HANDLE it is on Windows, and back.
inline HANDLE Native(NativeHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}
inline NativeHandle Held(HANDLE handle)
{
    return reinterpret_cast<NativeHandle>(handle);
}

// The access a file is opened with for reading or for writing.
DWORD AccessFor(Intent intent);
// Opens an existing file shared with everyone, for reading (to be read front to back) or for
// writing; `flags` adds to that.
HANDLE OpenFor(const std::string& hostPath, Intent intent, DWORD flags);

// The answer of CreateFileW: 0 with the handle, or the error.
int Opened(HANDLE opened, NativeHandle& handle);

// Sharing that lets others read, write and delete (as Linux does), for files the program reads
// or writes.
inline constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Calls `visit` for every entry of a host folder but "." and "..", with its name in the
// program's text when the code page carries it.
void ForEachFound(
    const std::string& hostFolder,
    const std::function<void(const WIN32_FIND_DATAW&, const std::optional<std::string>&)>& visit);
// An entry as a listing shows it: its attributes, size and name (nothing where the code page
// cannot carry it), which `name` must outlive.
FolderEntry EntryOf(DWORD attributes, std::int64_t size, const std::optional<std::string>& name);

// The system's times (100 ns since 1601) as nanoseconds since 1970.
std::int64_t UnixNanoseconds(std::int64_t fileTime);

} // namespace morvane::platform::detail
