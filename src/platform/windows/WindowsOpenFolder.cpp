#include "platform/windows/WindowsDetail.h"

// An open folder on Windows is a handle that keeps it in place, checked once opened to be the
// folder its path names; its files are reached by that path, which the handle keeps leading to
// it.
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
    return Opened(OpenFor(JoinHost(folder.hostPath, name), intent, FILE_FLAG_OPEN_REPARSE_POINT),
                  handle);
}

int CreateFileIn(FolderRef folder, std::string_view name, Access access, NativeHandle& handle)
{
    NewFileSecurity security(access);
    const int error =
        Opened(OpenHost(JoinHost(folder.hostPath, name), GENERIC_READ | GENERIC_WRITE | DELETE,
                        ShareAll, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, security.get()),
               handle);
    return error == ERROR_FILE_EXISTS ? ExistsError : error;
}

int RenameIn(FolderRef folder, std::string_view from, std::string_view to)
{
    return RenameHost(JoinHost(folder.hostPath, from), JoinHost(folder.hostPath, to));
}

int RemoveIn(FolderRef folder, std::string_view name)
{
    return RemoveHost(JoinHost(folder.hostPath, name));
}

std::optional<FileIdentity> IdentityIn(FolderRef folder, std::string_view name)
{
    return IdentityOfPath(JoinHost(folder.hostPath, name), Links::NotFollowed);
}

void ForEachName(FolderRef folder, const std::function<void(std::string_view, bool)>& visit)
{
    ForEachFound(std::string(folder.hostPath),
                 [&](const WIN32_FIND_DATAW& found, const std::optional<std::string>& name) {
                     if (name)
                         visit(*name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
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
