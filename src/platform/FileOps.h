#pragma once

#include "platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// File operations on drive paths or host paths (see HostPath).  Failures carry a message that
// names the file and the reason, with the title "File Error".
namespace morvane::platform
{

namespace detail
{
enum class Intent;
}

// A file or folder held open, as the host's own handle (see the backend's header); NoHandle is
// the host's value for none.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle NoHandle = -1;

// OwnerOnly: only the user who creates it may read or write it (or list the folder); Program: a
// file anyone may run, as the user's defaults allow; Shared: as the user's defaults make it.
enum class Access { Shared, OwnerOnly, Program };

bool FileExists(std::string_view path); // a plain file (links followed)
// Whether two paths name one existing folder, however they are spelled.
bool SameFolder(std::string_view a, std::string_view b);
bool FolderExists(std::string_view path); // a folder (links followed)

// What tells one version of a file from another: the same file (its volume, and its number on
// the volume) with the same size and times.  An edit in place changes the times, a new file saved
// over the name the number.
struct FileIdentity {
    std::uint64_t device = 0; // the volume
    std::uint64_t inode = 0;  // the file's number on it
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
    // One file, whatever its size and times: a file renamed or written to is still itself.
    bool sameFile(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode;
    }
};

// What a file keeps besides its bytes that a container carries along: when it was last written
// (nanoseconds since 1970-01-01 UTC, at the host's resolution: Windows keeps 100 ns steps) and
// its owner's permission bits (0400 read, 0200 write, 0100 execute).  Windows keeps no such bits:
// a file there reads as 0600, or 0400 when it is read-only.
struct FileStamp {
    std::int64_t modifiedNs = 0;
    std::uint16_t ownerMode = 0600;

    bool operator==(const FileStamp&) const = default;
};

// The length of a regular file, or nothing when there is none.
std::optional<std::int64_t> FileLength(std::string_view path);
// When a file was last written, in nanoseconds of the system clock; nothing when it is missing.
std::optional<std::int64_t> ModifiedTime(std::string_view path);

Status CopyFileReplacing(std::string_view from, std::string_view to,
                         Access access = Access::Shared);
Status DeleteFile(std::string_view path); // succeeds when the file is already gone
Status CreateFolder(std::string_view path, Access access = Access::Shared); // ok when it exists
// Makes an existing folder owner-only, whatever it allowed before: a folder that is to hold keys
// or backup copies.  Refused, with the reason, for a link and for a folder of another user.
Status MakeFolderOwnerOnly(std::string_view path);
// Renames within one file system, replacing the target.
Status RenameReplacing(std::string_view from, std::string_view to);

// Who may open a file that is read whole: whoever the host lets, or its owner alone (a file of
// secrets, which is refused when others may read or change it).
enum class Readers { Any, OwnerOnly };

// Whole files: created or emptied, then written; flushed to disk before success is returned.
// Reading refuses anything but a regular file, and a file longer than `maxBytes` (the files the
// program reads whole are small; one that is not is no file of its own).
Result<std::string> ReadWholeFile(std::string_view path, std::int64_t maxBytes,
                                  Readers readers = Readers::Any);
Status WriteWholeFile(std::string_view path, std::string_view bytes,
                      Access access = Access::Shared);

// Fixed records: exactly `length` bytes from `offset`; a record cut short by the end of the file
// is a failure.
Result<std::string> ReadRecord(std::string_view path, std::int64_t offset, std::size_t length);

// An open file for streaming in large blocks.  Move-only; closes on destruction.
class File
{
public:
    static Result<File> OpenRead(std::string_view path);
    // Opens an existing file for writing from its start, keeping its contents until overwritten.
    static Result<File> OpenExisting(std::string_view path);
    // New files are made by ReplacingFile, or staged by OpenFolder::createStaged.

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    const std::string& hostPath() const { return m_hostPath; }
    bool isOpen() const { return m_handle != NoHandle; }

    // Reads up to `size` bytes; 0 at the end of the file.
    Result<std::size_t> read(void* buffer, std::size_t size);
    // Reads until `size` bytes or the end of the file.
    Result<std::size_t> readFull(void* buffer, std::size_t size);
    // Reads exactly `size` bytes from `offset`; a file that ends before is a failure.  Where
    // read() goes on afterwards differs between hosts: read a file at offsets or in order.
    Status readAt(void* buffer, std::size_t size, std::int64_t offset);
    Status writeAll(const void* buffer, std::size_t size);
    // For files written front to back: has the system start writing every finished stretch, and
    // the rest at close, to disk at once, so that a flush later finds little left to wait for.
    void setWriteBehind(bool writeBehind) { m_writeBehind = writeBehind; }
    Result<std::int64_t> length() const;
    Result<FileIdentity> identity() const;
    Result<FileStamp> stamp() const;
    // Gives the file the stamp's modification time and owner's permission bits, the group's and
    // others' off; on Windows the time alone, so that the program can always replace or delete
    // the file later.
    Status setStamp(const FileStamp& stamp);
    // How many names the file has on its volume (hard links): more than one, and its bytes are
    // reached from elsewhere too.
    Result<std::uint64_t> linkCount() const;
    // Overwrites the whole file with zeros from its start, in place, so that its bytes are gone
    // from it before it is deleted, and closes it.  Not flushed where the host can flush a whole
    // file system: OpenFolder::syncFileSystem() flushes many such files at once.
    Status overwriteWithZeros();
    Status sync(); // to the disk
    // Reports a failed close (deferred write errors).  Where the host lets no ordinary user flush
    // a whole file system, a file written since its last sync() is flushed here instead, so that
    // OpenFolder::syncFileSystem() has nothing left to do for the files written through this
    // layer.
    Status close();

private:
    friend class OpenFolder;
    static Result<File> Open(std::string_view path, detail::Intent intent);
    File(NativeHandle handle, std::string hostPath, std::string shownAs = {})
        : m_handle(handle), m_hostPath(std::move(hostPath)), m_shownAs(std::move(shownAs))
    {
    }
    // How failures name the file: as given, or as a drive path where a drive reaches it.
    std::string shownPath() const;

    NativeHandle m_handle = NoHandle;
    std::string m_hostPath;
    std::string m_shownAs; // a staged file is named after its target
    bool m_writeBehind = false;
    std::int64_t m_written = 0; // by writeAll
    std::int64_t m_started = 0; // handed to the disk so far
    bool m_unflushed = false;   // written since the last sync()
};

// The same as CopyFileReplacing, from a file already open for reading (OpenFolder::openRead
// opens one that is a plain file and no link), from where it stands to its end.
Status CopyFileReplacing(File& from, std::string_view to, Access access = Access::Shared);

// The folder part of a drive path ("c:\a\b.txt" -> "c:\a\", "c:\b" -> "c:\") or of a host path
// (up to its last separator).
std::string FolderOfPath(std::string_view path);

// Flushes a folder's entries (after renames into it).
Status SyncFolder(std::string_view path);

// Whether a file name is one that OpenFolder::createStaged gives a staged file.  A plain file
// being wiped takes a name of the same kind (WipingPrefix and a number), but is none: one that
// could not be wiped is kept under it for the user, and no clean-up takes it.
bool IsStagedFileName(std::string_view name);
inline constexpr std::string_view WipingPrefix = ".morvane-wipe-";

// Deletes the staged files that the replacing writes and the splitting of containers leave in a
// folder when the process dies before it can clean up.
Status RemoveStaleTemps(std::string_view folder);

} // namespace morvane::platform
