#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"
#include "platform/OpenFolder.h"
#include "platform/windows/WindowsDetail.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace morvane::platform
{

using detail::Cannot;
using detail::FileFailure;
using detail::OpenHost;
using detail::ShareAll;
using detail::WinHandle;

namespace
{

// The first component below the drive's root that is a reparse point (a symbolic link or a
// junction), which is not followed; 0 when there is none, else the error to report.
DWORD FirstLinkBelowRoot(const std::string& host)
{
    const auto drive = Drives().toDrive(host);
    const auto root = drive ? Drives().rootOf(static_cast<char>((*drive)[0] | 0x20)) : std::nullopt;
    if (!root || host.size() <= root->size() ||
        !detail::EqualIgnoringAsciiCase(std::string_view(host).substr(0, root->size()), *root))
        return 0;
    for (std::size_t slash = host.find('/', root->size() + 1);; slash = host.find('/', slash + 1)) {
        const auto wide = detail::ToWide(host.substr(0, slash));
        if (!wide)
            return ERROR_NO_UNICODE_TRANSLATION;
        const DWORD attributes = ::GetFileAttributesW(wide->c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return ::GetLastError();
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return ERROR_CANT_RESOLVE_FILENAME;
        if (slash == std::string::npos)
            return 0;
    }
}

} // namespace

Result<OpenFolder> OpenFolder::Open(std::string_view path, std::string_view failureHead)
{
    auto host = detail::Resolve("open the folder", path);
    if (!host)
        return host.failure();
    const auto fail = [&](DWORD error) {
        return FileFailure(failureHead.empty() ? Cannot("open the folder", path)
                                               : std::string(failureHead),
                           static_cast<int>(error));
    };
    if (const DWORD error = FirstLinkBelowRoot(*host))
        return fail(error);
    // Not shared for deletion: while the handle is held the folder cannot be renamed or
    // deleted, nor can any folder above it.
    HANDLE handle = OpenHost(*host, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ::CloseHandle(handle);
        return fail(ERROR_DIRECTORY);
    }
    return OpenFolder(detail::Held(handle), std::string(path), std::move(*host));
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : m_handle(std::exchange(other.m_handle, NoHandle)), m_path(std::move(other.m_path)),
      m_hostPath(std::move(other.m_hostPath))
{
}

OpenFolder::~OpenFolder()
{
    detail::CloseNative(m_handle);
}

Result<File> OpenFolder::openRead(std::string_view name) const
{
    const std::string host = detail::JoinHost(m_hostPath, name);
    HANDLE handle = OpenHost(host, GENERIC_READ, ShareAll, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN);
    if (handle == INVALID_HANDLE_VALUE)
        return FileFailure(Cannot("read", shown(name)), static_cast<int>(::GetLastError()));
    File file(detail::Held(handle), host, shown(name));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        return FileFailure(Cannot("read", shown(name)), static_cast<int>(::GetLastError()));
    // A link, a folder or a device put where a plain file was listed is not read.
    if (::GetFileType(handle) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return FileFailure(Cannot("read", shown(name)), "It is not a plain file");
    return file;
}

Result<File> OpenFolder::createStaged(Access access, std::string& name,
                                      std::string_view target) const
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    detail::NewFileSecurity security(access);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        // Lower case only: the file system ignores case, so that is all that tells names apart.
        name = std::string(detail::StagingPrefix);
        for (int i = 0; i < 14; ++i)
            name += letters[random() % (sizeof letters - 1)];
        const std::string host = detail::JoinHost(m_hostPath, name);
        HANDLE handle = OpenHost(host, GENERIC_READ | GENERIC_WRITE | DELETE, ShareAll, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, security.get());
        if (handle != INVALID_HANDLE_VALUE)
            return File(detail::Held(handle), host, shown(target.empty() ? name : target));
        error = ::GetLastError();
    }
    return FileFailure(target.empty() ? Cannot("create a file in", m_path)
                                      : Cannot("write", shown(target)),
                       static_cast<int>(error));
}

Status OpenFolder::rename(std::string_view from, std::string_view to) const
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("write", shown(to)), fault);
    const auto source = detail::ToWide(detail::JoinHost(m_hostPath, from));
    const auto target = detail::ToWide(detail::JoinHost(m_hostPath, to));
    if (!source || !target)
        return FileFailure(Cannot("write", shown(to)), ERROR_NO_UNICODE_TRANSLATION);
    if (!::MoveFileExW(source->c_str(), target->c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return FileFailure(Cannot("write", shown(to)), static_cast<int>(::GetLastError()));
    return {};
}

Status OpenFolder::remove(std::string_view name) const
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("delete", shown(name)), fault);
    const auto wide = detail::ToWide(detail::JoinHost(m_hostPath, name));
    if (!wide)
        return FileFailure(Cannot("delete", shown(name)), ERROR_NO_UNICODE_TRANSLATION);
    if (!::DeleteFileW(wide->c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND)
        return FileFailure(Cannot("delete", shown(name)), static_cast<int>(::GetLastError()));
    return {};
}

Status OpenFolder::overwriteWithZeros(std::string_view name) const
{
    const auto failure = [&](DWORD error) {
        return FileFailure(Cannot("wipe", shown(name)), static_cast<int>(error));
    };
    WinHandle file(OpenHost(detail::JoinHost(m_hostPath, name), GENERIC_WRITE, ShareAll,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!file.ok())
        return failure(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info))
        return failure(::GetLastError());
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return failure(ERROR_INVALID_PARAMETER);
    if (const int fault = InjectedFault())
        return failure(static_cast<DWORD>(fault));
    static const std::vector<char> zeros(std::size_t{1} << 20);
    auto left =
        static_cast<std::int64_t>((std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    while (left > 0) {
        const auto part = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(zeros.size())));
        if (const DWORD error = detail::WriteAll(file.get(), zeros.data(), part))
            return failure(error);
        left -= static_cast<std::int64_t>(part);
    }
    // No ordinary user can flush a whole file system on Windows: each wiped file is flushed
    // here instead, before it can be deleted.
    if (!::FlushFileBuffers(file.get()))
        return failure(::GetLastError());
    return {};
}

Status OpenFolder::sync(std::string_view after) const
{
    // Renames into the folder are written through; only the fault seam counts this step.
    if (const int fault = InjectedFault())
        return FileFailure(after.empty() ? Cannot("flush", m_path) : Cannot("write", shown(after)),
                           fault);
    return {};
}

Status OpenFolder::syncFileSystem() const
{
    // Files written through this layer are flushed when closed, wiped ones when overwritten.
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("flush", m_path), fault);
    return {};
}

std::optional<FileIdentity> OpenFolder::identityOf(std::string_view name) const
{
    return detail::IdentityAt(detail::JoinHost(m_hostPath, name));
}

bool OpenFolder::foldsCase() const
{
    return true;
}

FolderNames OpenFolder::names() const
{
    std::vector<FolderNames::Entry> entries;
    detail::ForEachFound(m_hostPath, [&](const WIN32_FIND_DATAW& found,
                                         const std::optional<std::string>& name) {
        if (name)
            entries.push_back({*name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    });
    return FolderNames(entries);
}

} // namespace morvane::platform
