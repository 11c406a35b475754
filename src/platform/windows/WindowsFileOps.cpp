#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"
#include "platform/FileOps.h"
#include "platform/windows/WindowsDetail.h"

#include <utility>

namespace morvane::platform
{

using detail::Cannot;
using detail::FileFailure;
using detail::Held;
using detail::Native;
using detail::OpenHost;
using detail::Resolve;
using detail::ShareAll;
using detail::WinHandle;

namespace
{

std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(std::string_view path)
{
    const auto host = HostPath(path);
    const auto wide = host ? detail::ToWide(*host) : std::nullopt;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!wide || !::GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return data;
}

bool IsFolder(const WIN32_FILE_ATTRIBUTE_DATA& data)
{
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::int64_t Joined(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
}

// Whether an open handle is a plain file on a disk (not a folder, a pipe or a device).
bool IsPlainFile(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
           (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

DWORD ReadAt(HANDLE handle, char* data, DWORD size, std::int64_t offset, DWORD& got)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    if (!::ReadFile(handle, data, size, &got, &at)) {
        const DWORD error = ::GetLastError();
        got = 0;
        return error == ERROR_HANDLE_EOF ? 0 : error;
    }
    return 0;
}

} // namespace

bool FileExists(std::string_view path)
{
    const auto data = Attributes(path);
    return data && !IsFolder(*data);
}

std::optional<FileIdentity> IdentityOf(std::string_view path)
{
    const auto host = HostPath(path);
    if (!host)
        return std::nullopt;
    return detail::IdentityAt(*host);
}

std::optional<std::int64_t> ModifiedTime(std::string_view path)
{
    const auto data = Attributes(path);
    if (!data)
        return std::nullopt;
    return detail::UnixNanoseconds(
        Joined(data->ftLastWriteTime.dwHighDateTime, data->ftLastWriteTime.dwLowDateTime));
}

bool SameFolder(std::string_view a, std::string_view b)
{
    const auto identity = [](std::string_view path) -> std::optional<FileIdentity> {
        const auto host = HostPath(path);
        if (!host || !FolderExists(*host))
            return std::nullopt;
        WinHandle handle(OpenHost(*host, FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS));
        return handle.ok() ? detail::IdentityOfHandle(handle.get()) : std::nullopt;
    };
    const auto first = identity(a);
    const auto second = identity(b);
    return first && second && first->device == second->device && first->inode == second->inode;
}

bool FolderExists(std::string_view path)
{
    const auto data = Attributes(path);
    return data && IsFolder(*data);
}

std::optional<std::int64_t> FileLength(std::string_view path)
{
    const auto data = Attributes(path);
    if (!data || IsFolder(*data))
        return std::nullopt;
    return Joined(data->nFileSizeHigh, data->nFileSizeLow);
}

Status DeleteFile(std::string_view path)
{
    const auto host = Resolve("delete", path);
    if (!host)
        return host.failure();
    if (const auto data = Attributes(*host); data && IsFolder(*data))
        return FileFailure(Cannot("delete", path), detail::IsAFolderError);
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("delete", path), fault);
    const auto wide = detail::ToWide(*host);
    if (!wide)
        return FileFailure(Cannot("delete", path), ERROR_NO_UNICODE_TRANSLATION);
    if (!::DeleteFileW(wide->c_str())) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return FileFailure(Cannot("delete", path), static_cast<int>(error));
    }
    return {};
}

Status CreateFolder(std::string_view path, Access access)
{
    const auto host = Resolve("create", path);
    if (!host)
        return host.failure();
    detail::NewFileSecurity security(access);
    // Missing parents are created too, each like the folder asked for.  The components start
    // after the root of the volume ("C:/" or "//server/share/").
    const auto absolute = detail::FullHostPath(*host);
    if (!absolute)
        return FileFailure(Cannot("create", path), "The path is not valid");
    const std::string& full = *absolute;
    std::size_t start = 2;
    if (full.starts_with("//"))
        start = full.find('/', full.find('/', 2) + 1);
    if (start == std::string::npos || start + 1 >= full.size())
        return {}; // a volume's root
    for (std::size_t slash = full.find('/', start + 1);; slash = full.find('/', slash + 1)) {
        const std::string step = full.substr(0, slash);
        const auto wide = detail::ToWide(step);
        if (!wide)
            return FileFailure(Cannot("create", path), ERROR_NO_UNICODE_TRANSLATION);
        const DWORD attributes = ::GetFileAttributesW(wide->c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                return FileFailure(Cannot("create", path), slash == std::string::npos
                                                               ? detail::ExistsError
                                                               : ERROR_DIRECTORY);
        } else if (!::CreateDirectoryW(wide->c_str(), security.get()) &&
                   ::GetLastError() != ERROR_ALREADY_EXISTS) {
            return FileFailure(Cannot("create", path), static_cast<int>(::GetLastError()));
        }
        if (slash == std::string::npos)
            return {};
    }
}

namespace detail
{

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

} // namespace detail

Result<std::string> ReadWholeFile(std::string_view path, std::int64_t maxBytes)
{
    const auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    if (const auto data = Attributes(*host); data && IsFolder(*data))
        return FileFailure(Cannot("read", path), detail::IsAFolderError);
    WinHandle in(OpenHost(*host, GENERIC_READ, ShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    if (!in.ok())
        return FileFailure(Cannot("read", path), static_cast<int>(::GetLastError()));
    // A device or a pipe could go on for ever.
    if (!IsPlainFile(in.get()))
        return FileFailure(Cannot("read", path), "It is not a plain file");
    const auto tooLong = [&] {
        return FileFailure(Cannot("read", path), "It is longer than " + std::to_string(maxBytes) +
                                                     " bytes, more than such a file ever holds");
    };
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(in.get(), &size))
        return FileFailure(Cannot("read", path), static_cast<int>(::GetLastError()));
    if (size.QuadPart > maxBytes)
        return tooLong();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char block[65536];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(in.get(), block, sizeof block, &got, nullptr))
            return FileFailure(Cannot("read", path), static_cast<int>(::GetLastError()));
        if (got == 0)
            return bytes;
        // It may still grow while it is read.
        if (static_cast<std::int64_t>(bytes.size()) + got > maxBytes)
            return tooLong();
        bytes.append(block, got);
    }
}

Result<std::string> ReadRecord(std::string_view path, std::int64_t offset, std::size_t length)
{
    const auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    if (offset < 0)
        return FileFailure(Cannot("read", path), detail::InvalidArgError);
    WinHandle in(OpenHost(*host, GENERIC_READ, ShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    if (!in.ok())
        return FileFailure(Cannot("read", path), static_cast<int>(::GetLastError()));
    std::string record(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        DWORD got = 0;
        const auto part = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        if (const DWORD error = ReadAt(in.get(), record.data() + done, part,
                                       offset + static_cast<std::int64_t>(done), got))
            return FileFailure(Cannot("read", path), static_cast<int>(error));
        if (got == 0)
            return FileFailure(Cannot("read", path), "The file ends inside the record");
        done += got;
    }
    return record;
}

Status WriteRecord(std::string_view path, std::int64_t offset, std::string_view bytes,
                   Access access)
{
    const auto host = Resolve("write", path);
    if (!host)
        return host.failure();
    if (offset < 0)
        return FileFailure(Cannot("write", path), detail::InvalidArgError);
    detail::NewFileSecurity security(access);
    WinHandle out(OpenHost(*host, GENERIC_WRITE | WRITE_DAC | READ_CONTROL, ShareAll, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, security.get()));
    if (!out.ok())
        return FileFailure(Cannot("write", path), static_cast<int>(::GetLastError()));
    // A file that was there keeps its old access list unless it is made private here.
    DWORD error = ::GetLastError() == ERROR_ALREADY_EXISTS ? security.applyTo(out.get()) : 0;
    if (error == 0) {
        if (const int fault = InjectedFault())
            error = static_cast<DWORD>(fault);
    }
    LARGE_INTEGER at{};
    at.QuadPart = offset;
    if (error == 0 && !::SetFilePointerEx(out.get(), at, nullptr, FILE_BEGIN))
        error = ::GetLastError();
    if (error == 0)
        error = detail::WriteAll(out.get(), bytes.data(), bytes.size());
    if (error == 0 && !::FlushFileBuffers(out.get()))
        error = ::GetLastError();
    if (error != 0)
        return FileFailure(Cannot("write", path), static_cast<int>(error));
    return {};
}

Result<File> File::OpenRead(std::string_view path)
{
    auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    if (const auto data = Attributes(*host); data && IsFolder(*data))
        return FileFailure(Cannot("read", path), detail::IsAFolderError);
    HANDLE handle = OpenHost(*host, GENERIC_READ, ShareAll, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
    if (handle == INVALID_HANDLE_VALUE)
        return FileFailure(Cannot("read", path), static_cast<int>(::GetLastError()));
    return File(Held(handle), std::move(*host));
}

Result<File> File::OpenExisting(std::string_view path)
{
    auto host = Resolve("write", path);
    if (!host)
        return host.failure();
    HANDLE handle = OpenHost(*host, GENERIC_WRITE, ShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE)
        return FileFailure(Cannot("write", path), static_cast<int>(::GetLastError()));
    return File(Held(handle), std::move(*host));
}

Result<File> File::Create(std::string_view path, Access access)
{
    auto host = Resolve("create", path);
    if (!host)
        return host.failure();
    detail::NewFileSecurity security(access);
    HANDLE handle = OpenHost(*host, GENERIC_READ | GENERIC_WRITE | WRITE_DAC | READ_CONTROL,
                             ShareAll, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, security.get());
    if (handle == INVALID_HANDLE_VALUE)
        return FileFailure(Cannot("create", path), static_cast<int>(::GetLastError()));
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    File file(Held(handle), std::move(*host));
    if (existed) {
        if (const DWORD error = security.applyTo(handle))
            return FileFailure(Cannot("create", path), static_cast<int>(error));
    }
    return file;
}

Result<std::size_t> File::read(void* buffer, std::size_t size)
{
    DWORD got = 0;
    const auto part = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(Native(m_handle), buffer, part, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF)
            return std::size_t{0};
        return FileFailure(Cannot("read", shownPath()), static_cast<int>(error));
    }
    return static_cast<std::size_t>(got);
}

Status File::writeAll(const void* buffer, std::size_t size)
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("write", shownPath()), fault);
    if (const DWORD error =
            detail::WriteAll(Native(m_handle), static_cast<const char*>(buffer), size))
        return FileFailure(Cannot("write", shownPath()), static_cast<int>(error));
    m_written += static_cast<std::int64_t>(size);
    m_unflushed = true;
    return {};
}

Result<FileIdentity> File::identity() const
{
    if (auto identity = detail::IdentityOfHandle(Native(m_handle)))
        return *identity;
    return FileFailure(Cannot("read", shownPath()), static_cast<int>(::GetLastError()));
}

Result<std::int64_t> File::length() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(Native(m_handle), &size))
        return FileFailure(Cannot("read", shownPath()), static_cast<int>(::GetLastError()));
    return static_cast<std::int64_t>(size.QuadPart);
}

Status File::sync()
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("write", shownPath()), fault);
    if (!::FlushFileBuffers(Native(m_handle)))
        return FileFailure(Cannot("write", shownPath()), static_cast<int>(::GetLastError()));
    m_unflushed = false;
    return {};
}

Status File::close()
{
    if (m_handle == NoHandle)
        return {};
    HANDLE handle = Native(std::exchange(m_handle, NoHandle));
    DWORD error = 0;
    if (m_unflushed && !::FlushFileBuffers(handle))
        error = ::GetLastError();
    m_unflushed = false;
    if (!::CloseHandle(handle) && error == 0)
        error = ::GetLastError();
    if (error != 0)
        return FileFailure(Cannot("write", shownPath()), static_cast<int>(error));
    return {};
}

Status SyncFolder(std::string_view path)
{
    const auto host = Resolve("flush", path);
    if (!host)
        return host.failure();
    if (!FolderExists(*host))
        return FileFailure(Cannot("flush", path), ERROR_PATH_NOT_FOUND);
    // Renames are written through (MOVEFILE_WRITE_THROUGH) and new files are flushed before
    // they are renamed: a folder's entries need no flush of their own.  The fault seam still
    // counts the step, as on Linux.
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("flush", path), fault);
    return {};
}

Status SyncFileSystem(std::string_view path)
{
    const auto host = Resolve("flush", path);
    if (!host)
        return host.failure();
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("flush", path), fault);
    if (!FolderExists(*host) && !FileExists(*host))
        return FileFailure(Cannot("flush", path), ERROR_PATH_NOT_FOUND);
    // Every file written through this layer was flushed when it was closed (File::close).
    return {};
}

} // namespace morvane::platform
