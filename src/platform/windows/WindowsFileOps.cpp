/*
 * Puts the Win32 file calls behind the layer's host paths and NativeHandles. Each path is
 * converted to UTF-16 by ToWide, and each call returns 0 or a Win32 error code, with
 * ERROR_NO_UNICODE_TRANSLATION when a path cannot be converted. Queries by path read attributes,
 * while kind and identity come from an opened handle through Describe. Reads and writes are cut
 * into parts of at most 1 GiB, because the system's counts are DWORDs. A read at end of file gives
 * 0 bytes and no error.
 */
#include "platform/windows/WindowsDetail.h"

#include <algorithm>

// The file calls on Windows: wide paths and HANDLEs.
namespace morvane::platform::detail
{

namespace
{

// One call moves at most this much: the system's counts are 32-bit.
constexpr std::size_t kLargestPart = std::size_t{1} << 30;

// Joins two 32-bit halves into one value: high 1 and low 5 give 4294967301. A value whose top bit
// is set comes out negative.
std::int64_t Joined(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& hostPath)
{
    const auto wide = ToWide(hostPath);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!wide || !::GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return data;
}

// The answer of a ReadFile that has returned: the end of the file is no failure.
int ReadAnswer(BOOL read, DWORD done, std::size_t& got)
{
    if (!read) {
        got = 0;
        const DWORD error = ::GetLastError();
        // A positioned read at or past the end fails with ERROR_HANDLE_EOF; that becomes got 0
        // with no error.
        return error == ERROR_HANDLE_EOF ? 0 : static_cast<int>(error);
    }
    got = done;
    return 0;
}

} // namespace

std::optional<PathInfo> LookAt(const std::string& hostPath, Links)
{
    // The attributes are the entry's own, a link's among them; a link to a folder is a folder.
    const auto data = Attributes(hostPath);
    if (!data)
        return std::nullopt;
    const bool folder = (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return PathInfo{folder ? EntryKind::Folder : EntryKind::File,
                    Joined(data->nFileSizeHigh, data->nFileSizeLow),
                    UnixNanoseconds(Joined(data->ftLastWriteTime.dwHighDateTime,
                                           data->ftLastWriteTime.dwLowDateTime))};
}

std::optional<FileIdentity> IdentityOfPath(const std::string& hostPath, Links links)
{
    // BACKUP_SEMANTICS is what lets a folder be opened; for NotFollowed, OPEN_REPARSE_POINT opens
    // the link itself and not its target.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS |
                        (links == Links::NotFollowed ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    NativeHandle handle = NoHandle;
    // Only attributes are read, and every kind of sharing is allowed, so others using the file are
    // not blocked.
    if (Opened(OpenHost(hostPath, FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING, flags), handle) !=
        0)
        return std::nullopt;
    const HeldHandle held(handle);
    return IdentityOfHandle(handle);
}

std::optional<FileIdentity> IdentityOfHandle(NativeHandle handle)
{
    HandleInfo info;
    if (Describe(handle, info) != 0)
        return std::nullopt;
    return info.identity;
}

std::optional<FileIdentity> IdentityAt(const std::string& hostPath)
{
    return IdentityOfPath(hostPath, Links::Followed);
}

int RenameHost(const std::string& from, const std::string& to)
{
    const auto source = ToWide(from);
    const auto target = ToWide(to);
    if (!source || !target)
        return ERROR_NO_UNICODE_TRANSLATION;
    if (!::MoveFileExW(source->c_str(), target->c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return static_cast<int>(::GetLastError());
    return 0;
}

int RemoveHost(const std::string& hostPath)
{
    const auto wide = ToWide(hostPath);
    if (!wide)
        return ERROR_NO_UNICODE_TRANSLATION;
    if (!::DeleteFileW(wide->c_str())) {
        const DWORD error = ::GetLastError();
        // A file that is already gone counts as removed, so a removal can be repeated.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return static_cast<int>(error);
    }
    return 0;
}

int MakeFolder(const std::string& hostPath, Access access)
{
    NewFileSecurity security(access);
    if (security.error() != 0)
        return security.error();
    const auto wide = ToWide(hostPath);
    if (!wide)
        return ERROR_NO_UNICODE_TRANSLATION;
    // A folder that already exists counts as made, and it keeps its own security rather than the
    // new one.
    if (!::CreateDirectoryW(wide->c_str(), security.get()) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS)
        return static_cast<int>(::GetLastError());
    return 0;
}

int OpenHostFile(const std::string& hostPath, Intent intent, NativeHandle& handle)
{
    const int error = Opened(OpenFor(hostPath, intent, FILE_ATTRIBUTE_NORMAL), handle);
    if (error == 0)
        return 0;
    // A folder opens as a file for no one: tell why.
    const auto info = LookAt(hostPath, Links::Followed);
    // The error is replaced only when the path is seen to be a folder; otherwise the opening's own
    // error stands.
    return info && info->kind == EntryKind::Folder ? IsAFolderError : error;
}

int Describe(NativeHandle handle, HandleInfo& described)
{
    // Pipes, consoles and character devices succeed as Special with an empty identity.
    if (::GetFileType(Native(handle)) != FILE_TYPE_DISK) {
        described = {EntryKind::Special, {}};
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    if (!::GetFileInformationByHandle(Native(handle), &info) ||
        !::GetFileInformationByHandleEx(Native(handle), FileBasicInfo, &times, sizeof times))
        return static_cast<int>(::GetLastError());
    const DWORD attributes = info.dwFileAttributes;
    // The reparse point is tested first, so a link to a folder is Special here, whereas LookAt
    // calls it a Folder.
    described.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? EntryKind::Special
                     : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? EntryKind::Folder
                                                                      : EntryKind::File;
    // The volume serial and the 64-bit file index take the place of a device and an inode.
    described.identity.device = info.dwVolumeSerialNumber;
    described.identity.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    described.identity.size = Joined(info.nFileSizeHigh, info.nFileSizeLow);
    described.identity.modifiedNs = UnixNanoseconds(times.LastWriteTime.QuadPart);
    described.identity.changedNs = UnixNanoseconds(times.ChangeTime.QuadPart);
    described.links = info.nNumberOfLinks;
    // Only the read-only attribute is mapped: 0400 when it is set, else 0600.
    described.ownerMode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0400 : 0600;
    return 0;
}

int SetStamp(NativeHandle handle, const FileStamp& stamp)
{
    // 100 ns steps from 1601, rounded down; a time before 1601 is one that Windows cannot keep.
    constexpr std::int64_t From1601To1970 = 116'444'736'000'000'000;
    // Division rounds toward zero, so negative times step down one to round down: -150 ns gives -1
    // with remainder -50, so steps is -2.
    std::int64_t steps = stamp.modifiedNs / 100;
    if (stamp.modifiedNs % 100 < 0)
        --steps;
    const std::int64_t fileTime = std::max<std::int64_t>(steps + From1601To1970, 0);
    FILETIME written{static_cast<DWORD>(static_cast<std::uint64_t>(fileTime) & 0xFFFFFFFFu),
                     static_cast<DWORD>(static_cast<std::uint64_t>(fileTime) >> 32)};
    // Null creation and access times leave those times unchanged.
    if (!::SetFileTime(Native(handle), nullptr, nullptr, &written))
        return static_cast<int>(::GetLastError());
    return 0;
}

int ReadSome(NativeHandle handle, void* buffer, std::size_t size, std::size_t& got)
{
    DWORD done = 0;
    // At most 1 GiB per call, so got can be less than size and the caller reads again.
    const auto part = static_cast<DWORD>(std::min(size, kLargestPart));
    const BOOL read = ::ReadFile(Native(handle), buffer, part, &done, nullptr);
    return ReadAnswer(read, done, got);
}

int ReadAt(NativeHandle handle, void* buffer, std::size_t size, std::int64_t offset,
           std::size_t& got)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD done = 0;
    const auto part = static_cast<DWORD>(std::min(size, kLargestPart));
    const BOOL read = ::ReadFile(Native(handle), buffer, part, &done, &at);
    return ReadAnswer(read, done, got);
}

int WriteAll(NativeHandle handle, const char* data, std::size_t size)
{
    while (size > 0) {
        const auto part = static_cast<DWORD>(std::min(size, kLargestPart));
        DWORD written = 0;
        if (!::WriteFile(Native(handle), data, part, &written, nullptr))
            return static_cast<int>(::GetLastError());
        // A success that writes nothing would loop forever, so it is reported as
        // ERROR_WRITE_FAULT.
        if (written == 0)
            return ERROR_WRITE_FAULT;
        data += written;
        size -= written;
    }
    return 0;
}

int FlushFile(NativeHandle handle)
{
    return ::FlushFileBuffers(Native(handle)) ? 0 : static_cast<int>(::GetLastError());
}

void StartWriteBack(NativeHandle, std::int64_t, std::int64_t)
{
    // Nothing to ask for: the system writes behind on its own.
}

int CloseFile(NativeHandle handle, bool unflushed)
{
    DWORD error = 0;
    // The handle is closed even if the flush failed; the flush's error wins over the close's.
    if (unflushed && !::FlushFileBuffers(Native(handle)))
        error = ::GetLastError();
    if (!::CloseHandle(Native(handle)) && error == 0)
        error = ::GetLastError();
    return static_cast<int>(error);
}

} // namespace morvane::platform::detail
