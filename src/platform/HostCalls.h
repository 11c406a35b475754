#pragma once

// The host's own calls, as the host layer uses them: declared once here and defined by the
// backend the build picks (posix/ or windows/, whose headers tell each host's details).  What is
// built on them -- the order of the steps, the points the fault seam counts, the messages, the
// loops and the bounds -- is written once, in the shared files, so that every host takes the
// same steps.  Not part of the layer's interface.
//
// Calls answer 0 when done, else the host's own error code, which FileFailure turns into the
// host's own text.

#include "platform/DriveInfo.h"
#include "platform/FileOps.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::platform::detail
{

// ---- Paths

// The separator between the components of a host path.
extern const char HostSeparator;
// Whether a path is a host path rather than one of the program's drive paths.
bool IsHostPath(std::string_view path);
// A host path, relative ones taken from the working folder, as an absolute host path with "."
// and ".." applied and no empty components; nothing when it cannot be one.
std::optional<std::string> AbsoluteHostPath(std::string_view hostPath);
// Where the components of an absolute host path begin, after the root of its volume.
std::size_t RootEnd(std::string_view absolute);
// Whether the file system takes names that differ only in letter case as one name.
extern const bool NamesFoldCase;
// Whether a single component of a drive path can name a file of the host.
bool CanNameAFile(std::string_view component);
// The name under which a host folder holds `component`: the component itself when it is there,
// else the first in listing order among the names equal to it ignoring ASCII case.  Nothing
// when it holds none.
std::optional<std::string> SpellingIn(const std::string& hostFolder, std::string_view component);
// An absolute host path as the host resolves the links in it, where that differs from its
// spelling; nothing where the host takes paths as spelled.  Its first `finalLength` characters
// are resolved already (a drive's root) and need not be asked again; 0 when none is known.
std::optional<std::string> ResolvedLinks(const std::string& absolute, std::size_t finalLength);

// ---- Errors and the process

extern const int DiskFullError;   // what an injected fault fails with
extern const int IsAFolderError;  // a folder where a file was asked for
extern const int NotAFolderError; // a file where a folder was asked for
extern const int InvalidArgError; // a negative offset, a name that is no file
extern const int ExistsError;     // a file where a new one is to be created
extern const int LockHeldError;   // a lock that is held elsewhere

// The host's text for one of its error codes.
std::string ErrorText(int error);

// Ends the process at once, as a power cut would: no clean-up, no flush.
[[noreturn]] void KillThisProcess();

// ---- The console and private files

// Whether standard input is a console that someone types on.
bool StandardInputIsConsole();
// Turns the console's echo off, shows `prompt` on standard error, and reads one line typed there,
// keeping at most `most` bytes of it; the line break typed is shown, the line is not.  The echo
// is put back after.  `ended`: the input ended before a line was typed.
int ReadConsoleLineUnechoed(std::string_view prompt, std::size_t most, std::string& line,
                            bool& ended);
// Whether an open file lets in users other than its owner, or (where the host tells it) belongs
// to another user than the one running.
int OpenToOthers(NativeHandle handle, bool& open);

// ---- What stands at a path

enum class EntryKind { File, Folder, Special }; // Special: links, devices, pipes, ...
enum class Links { Followed, NotFollowed };

struct PathInfo {
    EntryKind kind = EntryKind::File;
    std::int64_t size = 0;       // of a file
    std::int64_t modifiedNs = 0; // nanoseconds of the system clock
};
std::optional<PathInfo> LookAt(const std::string& hostPath, Links links);
// The identity of what a host path leads to (links followed).
std::optional<FileIdentity> IdentityAt(const std::string& hostPath);

// Renames a host path over another, replacing it.
int RenameHost(const std::string& from, const std::string& to);
// Deletes a file; one that is gone already is no failure.
int RemoveHost(const std::string& hostPath);
// Creates one folder, whose parent exists; one that exists already is no failure.
int MakeFolder(const std::string& hostPath, Access access);

// Why a folder could not be made owner-only, beyond the host's own error.
enum class FolderRefusal { None, Link, OthersFolder };
// Makes an existing folder owner-only, as MakeFolder makes a new one, through a handle opened on
// the folder itself: a link there is not followed (Link), and a folder of another user is left
// as it is (OthersFolder), since its owner alone decides who may open it.
int RestrictFolderToOwner(const std::string& hostPath, FolderRefusal& refusal);

// ---- Open files

enum class Intent { Read, Write };

// Opens an existing file: for reading, or for writing from its start.  A folder where a file is
// read is the failure IsAFolderError, or opens (Describe then tells it).
int OpenHostFile(const std::string& hostPath, Intent intent, NativeHandle& handle);

struct HandleInfo {
    EntryKind kind = EntryKind::File;
    FileIdentity identity;   // its size among it
    std::uint64_t links = 1; // the names the file has on its volume
    std::uint16_t ownerMode = 0600;
};
int Describe(NativeHandle handle, HandleInfo& info);

// Reads up to `size` bytes from the current position; `got` 0 at the end of the file.
// Sets an open file's modification time and, where the host keeps them, its permission bits.
int SetStamp(NativeHandle handle, const FileStamp& stamp);

int ReadSome(NativeHandle handle, void* buffer, std::size_t size, std::size_t& got);
// The same from `offset`, leaving the position alone.
int ReadAt(NativeHandle handle, void* buffer, std::size_t size, std::int64_t offset,
           std::size_t& got);
// Writes all of `size` bytes at the current position.
int WriteAll(NativeHandle handle, const char* data, std::size_t size);
// Flushes a file to the disk.
int FlushFile(NativeHandle handle);
// Has the system start writing a stretch of a file to the disk, where the host can be asked;
// only a hint.
void StartWriteBack(NativeHandle handle, std::int64_t from, std::int64_t length);
// Closes a file, reporting deferred write errors.  `unflushed`: written since it was last
// flushed; a host that lets no ordinary user flush a whole file system flushes it here.
int CloseFile(NativeHandle handle, bool unflushed);
// Closes a handle; the error, if any, is dropped.
void CloseNative(NativeHandle handle);

// A handle closed when it goes.
class HeldHandle
{
public:
    explicit HeldHandle(NativeHandle handle = NoHandle) : m_handle(handle) {}
    HeldHandle(const HeldHandle&) = delete;
    HeldHandle& operator=(const HeldHandle&) = delete;
    ~HeldHandle() { CloseNative(m_handle); }
    NativeHandle release() { return std::exchange(m_handle, NoHandle); }

private:
    NativeHandle m_handle;
};

// ---- Open folders

enum class Hold {
    Plain,  // links followed
    Pinned, // see OpenFolder: no link followed below the drive's root, kept in place
};
int OpenFolderHandle(const std::string& hostPath, Hold hold, NativeHandle& handle);

// An open folder as a backend works in it: through its handle or by its host path, whichever
// the host's calls take.
struct FolderRef {
    NativeHandle handle;
    std::string_view hostPath;
};

// Opens a file of the folder, never through a link.
int OpenFileIn(FolderRef folder, std::string_view name, Intent intent, NativeHandle& handle);
// Creates a new file for writing, with the access asked for; ExistsError when the name is taken.
int CreateFileIn(FolderRef folder, std::string_view name, Access access, NativeHandle& handle);
int RenameIn(FolderRef folder, std::string_view from, std::string_view to);
// Deletes a file of the folder; one that is gone already is no failure.
int RemoveIn(FolderRef folder, std::string_view name);
// What stands at `name`, a link itself rather than its target.
std::optional<FileIdentity> IdentityIn(FolderRef folder, std::string_view name);
// Every name the folder holds ("." and ".." aside) that the program's texts can carry, and
// whether it is a folder or a link to one.
void ForEachName(FolderRef folder, const std::function<void(std::string_view, bool)>& visit);
// Flushes a folder's entries, where the host does not write them through.
int SyncEntries(NativeHandle folder);
// Flushes everything written to the file system of a folder, where the host lets a user.
int SyncFileSystemOf(NativeHandle folder);

// ---- Listing

// One entry of a folder, as the listings see it.
struct FolderEntry {
    std::string_view name;
    EntryKind kind = EntryKind::File;
    bool hidden = false;    // as the host marks what is not to be shown
    bool unnamable = false; // no drive path can carry the name
    std::int64_t size = 0;  // of a file
};
// Calls `visit` for every entry of a host folder but "." and "..".  A folder that cannot be
// read has no entries.
void ForEachEntry(const std::string& hostFolder,
                  const std::function<void(const FolderEntry&)>& visit);
// The same for an open folder, read through its handle.
void ForEachEntryIn(FolderRef folder, const std::function<void(const FolderEntry&)>& visit);
// Whether the host marks a file or folder hidden by more than a name that starts with '.'.
bool MarkedHidden(const std::string& hostPath);
// Whether a folder is one of the host's pseudo file systems, which are never listed.
bool IsPseudoFileSystem(const std::string& hostFolder, std::string_view name);

// ---- Drives

// The name of a drive's entry in a prefix's dosdevices/ ("c:" or "c"); its label file is this
// name and ".label".
std::string DriveFileName(char letter);
// The type of a drive whose root is an existing folder.
DriveType TypeOfRoot(const std::string& root);
// The label of a drive of the machine's own, outside a prefix.
std::string SystemVolumeLabel(char letter);
// The root a drive's entry (an absolute host path) stands for, as the host resolves it; an entry
// that leads nowhere is kept as it stands.  May not return while the drive does not answer.
std::string RootOfDriveEntry(const std::string& entry);
// The host's own folders, which no drive path may reach for encryption.
std::vector<std::string> HostSystemFolders();
// An absolute host path as the host finally names it: its links (and where the host has them,
// junctions and short names) followed as far as the path exists, the rest kept as spelled.  Its
// first `finalLength` characters are already final (a drive's root) and need not be asked again.
std::optional<std::string> FinalName(const std::string& absolute, std::size_t finalLength);

// ---- The rest

// Fills some of a buffer from the host's cryptographically secure generator: how many bytes, 0
// when the generator failed.
std::size_t SystemRandom(unsigned char* buffer, std::size_t size);

// An HMAC-SHA-256 under way in the host's own cryptographic library.
class HostHmac
{
public:
    virtual ~HostHmac() = default;
    virtual int update(const unsigned char* bytes, std::size_t size) = 0;
    // Writes the 32 bytes of the code; the hash takes nothing more after.
    virtual int finish(unsigned char* code) = 0;
};
// Starts an HMAC-SHA-256 under a key of any length.
int StartHmacSha256(const unsigned char* key, std::size_t size, std::unique_ptr<HostHmac>& started);

// Opens (creating it, owner-only) the file a run lock is taken on.
int OpenLockFile(const std::string& hostPath, NativeHandle& handle);
// Takes an exclusive lock on an open file without waiting; LockHeldError when held elsewhere.
// The host releases it when the handle is closed or the process ends, even by a crash.
int LockWithoutWaiting(NativeHandle handle);
// Writes all of `bytes` at the start of a locked file, through the handle that holds the lock,
// and flushes them to the disk.
int WriteAtLockStart(NativeHandle handle, std::string_view bytes);

} // namespace morvane::platform::detail
