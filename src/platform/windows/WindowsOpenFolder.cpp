#include "platform/windows/WindowsDetail.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>
#include <winternl.h>

// An open folder on Windows is a handle that keeps it in place, checked once opened to be the
// folder its path names; every call on its files is then made relative to that handle (ntdll's
// NtCreateFile with the folder as the root of the name, renames to a name relative to it, the
// listing read through it), as on Linux, and never by the folder's path.
namespace morvane::platform::detail
{

namespace
{

// The first component below the drive's root that is a reparse point (a symbolic link or a
// junction), which is not followed; 0 when there is none, else the error to report.
DWORD FirstLinkBelowRoot(const std::string& host)
{
    const auto split = SplitAtDriveRoot(host);
    if (!split)
        return 0;
    std::string path = split->root;
    for (const auto component : split->components) {
        path = JoinHost(path, component);
        const auto wide = ToWide(path);
        if (!wide)
            return ERROR_NO_UNICODE_TRANSLATION;
        const DWORD attributes = ::GetFileAttributesW(wide->c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return ::GetLastError();
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return ERROR_CANT_RESOLVE_FILENAME;
    }
    return 0;
}

// The long name under which its folder holds the last component of a path (not an 8.3 short
// name that may have spelled it); nothing when it is not there.
std::optional<std::string> LongNameAt(const std::string& path)
{
    const auto wide = ToWide(path);
    if (!wide)
        return std::nullopt;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(wide->c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    ::FindClose(search);
    return FromWide(found.cFileName);
}

// Whether an opened folder is the one its path names, with no component below the drive's root
// swapped for a link between the check above and the opening: the folder's final path is then
// the root's with the long names of the components below it.
bool IsWherePathLeads(HANDLE opened, const std::string& host)
{
    const auto split = SplitAtDriveRoot(host);
    if (!split)
        return true; // no drive reaches it: nothing below a root to check
    // Where the system cannot name the folder (Wine cannot beyond MAX_PATH), the check of the
    // path before the opening stands alone.
    const auto final = FinalPathOf(opened);
    if (!final)
        return true;
    auto expected = FinalHostPath(split->root);
    if (!expected)
        return false;
    std::string path = split->root;
    for (const auto component : split->components) {
        path = JoinHost(path, component);
        const auto name = LongNameAt(path);
        if (!name)
            return false;
        expected = JoinHost(*expected, *name);
    }
    return SameHostName(*final, *expected);
}

// The Win32 error code of an NTSTATUS, as the Win32 calls report it.
int DosError(NTSTATUS status)
{
    return NT_SUCCESS(status) ? 0 : static_cast<int>(::RtlNtStatusToDosError(status));
}

// A name of an open folder in UTF-16, as the system's relative names take it: 0, or the error
// that refuses it.  One component only: a separator, "." or ".." would reach outside the folder.
int WideName(std::string_view name, std::wstring& wide)
{
    auto converted = ToWide(name);
    if (!converted)
        return ERROR_NO_UNICODE_TRANSLATION;
    if (converted->empty() || *converted == L"." || *converted == L".." ||
        converted->find_first_of(L"\\/") != std::wstring::npos)
        return ERROR_INVALID_NAME;
    if (converted->size() > std::numeric_limits<USHORT>::max() / sizeof(wchar_t))
        return ERROR_FILENAME_EXCED_RANGE;
    wide = std::move(*converted);
    return 0;
}

// Opens a name of an open folder through the folder's handle, shared with everyone and never
// following a reparse point; the access, the NtCreateFile disposition and options are the
// caller's, and a new file gets `security`.  A synchronous handle, as CreateFileW gives.
int OpenIn(FolderRef folder, std::string_view name, ACCESS_MASK access, ULONG disposition,
           ULONG options, NativeHandle& handle, PSECURITY_DESCRIPTOR security = nullptr)
{
    std::wstring wide;
    if (const int error = WideName(name, wide))
        return error;
    UNICODE_STRING objectName{};
    objectName.Buffer = wide.data();
    objectName.Length = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    objectName.MaximumLength = objectName.Length;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &objectName, OBJ_CASE_INSENSITIVE,
                               Native(folder.handle), security);
    IO_STATUS_BLOCK io{};
    HANDLE opened = nullptr;
    const NTSTATUS status = ::NtCreateFile(
        &opened, access | SYNCHRONIZE | FILE_READ_ATTRIBUTES, &attributes, &io, nullptr,
        FILE_ATTRIBUTE_NORMAL, ShareAll, disposition,
        options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
    if (const int error = DosError(status))
        return error;
    handle = Held(opened);
    return 0;
}

} // namespace

int OpenFolderHandle(const std::string& hostPath, Hold hold, NativeHandle& handle)
{
    const bool pinned = hold == Hold::Pinned;
    if (pinned) {
        if (const DWORD error = FirstLinkBelowRoot(hostPath))
            return static_cast<int>(error);
    }
    // Pinned, not shared for deletion: while the handle is held the folder cannot be renamed or
    // deleted, nor can any folder above it.
    HANDLE opened =
        OpenHost(hostPath, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                 pinned ? FILE_SHARE_READ | FILE_SHARE_WRITE : ShareAll, OPEN_EXISTING,
                 FILE_FLAG_BACKUP_SEMANTICS | (pinned ? FILE_FLAG_OPEN_REPARSE_POINT : 0));
    if (const int error = Opened(opened, handle))
        return error;
    BY_HANDLE_FILE_INFORMATION info{};
    DWORD error = 0;
    // What was opened is checked, not only the path before: a link put in its place or above it
    // in the meantime is refused here.
    if (!::GetFileInformationByHandle(opened, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        error = ERROR_DIRECTORY;
    else if (pinned && ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                        !IsWherePathLeads(opened, hostPath)))
        error = ERROR_CANT_RESOLVE_FILENAME;
    if (error != 0) {
        ::CloseHandle(opened);
        handle = NoHandle;
    }
    return static_cast<int>(error);
}

int OpenFileIn(FolderRef folder, std::string_view name, Intent intent, NativeHandle& handle)
{
    return OpenIn(folder, name, AccessFor(intent), FILE_OPEN,
                  FILE_NON_DIRECTORY_FILE | (intent == Intent::Read ? FILE_SEQUENTIAL_ONLY : 0),
                  handle);
}

int CreateFileIn(FolderRef folder, std::string_view name, Access access, NativeHandle& handle)
{
    // A name that is taken is STATUS_OBJECT_NAME_COLLISION, whose Win32 code is ExistsError.
    NewFileSecurity security(access);
    if (security.error() != 0)
        return security.error();
    return OpenIn(folder, name, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_CREATE,
                  FILE_NON_DIRECTORY_FILE, handle, security.descriptor());
}

int RenameIn(FolderRef folder, std::string_view from, std::string_view to)
{
    std::wstring target;
    if (const int error = WideName(to, target))
        return error;
    NativeHandle handle = NoHandle;
    if (const int error = OpenIn(folder, from, DELETE, FILE_OPEN, FILE_WRITE_THROUGH, handle))
        return error;
    const HeldHandle held(handle);
    // The information ends in the new name; whole words keep it aligned.
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    std::vector<std::uint64_t> buffer(
        (offsetof(FILE_RENAME_INFORMATION, FileName) + nameBytes) / sizeof(std::uint64_t) + 1);
    auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = Native(folder.handle);
    rename->FileNameLength = static_cast<ULONG>(nameBytes);
    std::copy(target.begin(), target.end(), rename->FileName);
    // Through ntdll: Wine's SetFileInformationByHandle would make the name a full path first,
    // taking it from the working folder rather than from the open one.
    IO_STATUS_BLOCK io{};
    return DosError(::NtSetInformationFile(Native(handle), &io, rename,
                                           static_cast<ULONG>(buffer.size() * sizeof buffer[0]),
                                           FileRenameInformation));
}

int RemoveIn(FolderRef folder, std::string_view name)
{
    NativeHandle handle = NoHandle;
    if (const int error = OpenIn(folder, name, DELETE, FILE_OPEN, FILE_NON_DIRECTORY_FILE, handle))
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
    const HeldHandle held(handle);
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!::SetFileInformationByHandle(Native(handle), FileDispositionInfo, &disposition,
                                      sizeof disposition))
        return static_cast<int>(::GetLastError());
    return 0;
}

std::optional<FileIdentity> IdentityIn(FolderRef folder, std::string_view name)
{
    NativeHandle handle = NoHandle;
    if (OpenIn(folder, name, FILE_READ_ATTRIBUTES, FILE_OPEN, 0, handle) != 0)
        return std::nullopt;
    const HeldHandle held(handle);
    return IdentityOfHandle(handle);
}

namespace
{

// Every entry of an open folder but "." and "..", read through its handle from the first entry,
// whatever read the handle before; with its name as the code page carries it (nothing where it
// cannot).
void ForEachDirectoryInfo(FolderRef folder,
                          const std::function<void(const FILE_ID_BOTH_DIR_INFO&,
                                                   const std::optional<std::string>&)>& visit)
{
    constexpr std::size_t Size = 64 * 1024;
    constexpr std::size_t NameAt = offsetof(FILE_ID_BOTH_DIR_INFO, FileName);
    std::vector<std::uint64_t> buffer(Size / sizeof(std::uint64_t));
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    auto part = FileIdBothDirectoryRestartInfo;
    while (::GetFileInformationByHandleEx(Native(folder.handle), part, buffer.data(), Size)) {
        part = FileIdBothDirectoryInfo;
        for (std::size_t at = 0; at + NameAt <= Size;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + at);
            if (entry->FileNameLength > Size - at - NameAt)
                break;
            const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..")
                visit(*entry, FromWide(name));
            if (entry->NextEntryOffset == 0)
                break;
            at += entry->NextEntryOffset;
        }
    }
}

} // namespace

void ForEachName(FolderRef folder, const std::function<void(std::string_view, bool)>& visit)
{
    ForEachDirectoryInfo(
        folder, [&](const FILE_ID_BOTH_DIR_INFO& entry, const std::optional<std::string>& name) {
            // A name the code page cannot carry is left out, never shown as another.
            if (name)
                visit(*name, (entry.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        });
}

void ForEachEntryIn(FolderRef folder, const std::function<void(const FolderEntry&)>& visit)
{
    ForEachDirectoryInfo(
        folder, [&](const FILE_ID_BOTH_DIR_INFO& entry, const std::optional<std::string>& name) {
            visit(EntryOf(entry.FileAttributes, entry.EndOfFile.QuadPart, name));
        });
}

int SyncEntries(NativeHandle)
{
    return 0; // renames into the folder are written through
}

int SyncFileSystemOf(NativeHandle)
{
    return 0; // files written through this layer are flushed when closed, wiped ones when wiped
}

} // namespace morvane::platform::detail
