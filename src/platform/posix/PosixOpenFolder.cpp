#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"
#include "platform/OpenFolder.h"
#include "platform/posix/PosixDetail.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace morvane::platform
{

using detail::Cannot;
using detail::Descriptor;
using detail::FileFailure;

namespace
{

// Opens a host folder: its drive's root as configured (following the link that a drive is),
// then every further component without following a link.  -1 with errno set on failure.
int OpenWithoutLinks(const std::string& host)
{
    const auto drive = Drives().toDrive(host);
    const auto root = drive ? Drives().rootOf(static_cast<char>((*drive)[0] | 0x20)) : std::nullopt;
    if (!root || !host.starts_with(*root))
        return ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int fd = ::open(root->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string_view rest = std::string_view(host).substr(root->size());
    while (fd >= 0 && !rest.empty()) {
        const auto slash = rest.find('/');
        const std::string part(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty())
            continue;
        const int next =
            ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    return fd;
}

} // namespace

Result<OpenFolder> OpenFolder::Open(std::string_view path, std::string_view failureHead)
{
    auto host = detail::Resolve("open the folder", path);
    if (!host)
        return host.failure();
    const int fd = OpenWithoutLinks(*host);
    if (fd < 0)
        return FileFailure(failureHead.empty() ? Cannot("open the folder", path)
                                               : std::string(failureHead),
                           errno);
    return OpenFolder(fd, std::string(path), std::move(*host));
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
    const int fd = ::openat(Descriptor(m_handle), std::string(name).c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileFailure(Cannot("read", shown(name)), errno);
    File file(fd, detail::JoinHost(m_hostPath, name), shown(name));
    struct stat info {
    };
    if (::fstat(fd, &info) != 0)
        return FileFailure(Cannot("read", shown(name)), errno);
    // A device or a pipe put where a plain file was listed is not read.
    if (!S_ISREG(info.st_mode))
        return FileFailure(Cannot("read", shown(name)), "It is not a plain file");
    // Blocking reads from here on, as for any file.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

Result<File> OpenFolder::createStaged(Access access, std::string& name,
                                      std::string_view target) const
{
    const int fd = detail::CreateStaged(Descriptor(m_handle), access, name);
    if (fd < 0)
        return FileFailure(target.empty() ? Cannot("create a file in", m_path)
                                          : Cannot("write", shown(target)),
                           errno);
    return File(fd, detail::JoinHost(m_hostPath, name), shown(target.empty() ? name : target));
}

Status OpenFolder::rename(std::string_view from, std::string_view to) const
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("write", shown(to)), fault);
    if (::renameat(Descriptor(m_handle), std::string(from).c_str(), Descriptor(m_handle),
                   std::string(to).c_str()) != 0)
        return FileFailure(Cannot("write", shown(to)), errno);
    return {};
}

Status OpenFolder::remove(std::string_view name) const
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("delete", shown(name)), fault);
    if (::unlinkat(Descriptor(m_handle), std::string(name).c_str(), 0) != 0 && errno != ENOENT)
        return FileFailure(Cannot("delete", shown(name)), errno);
    return {};
}

Status OpenFolder::overwriteWithZeros(std::string_view name) const
{
    const auto failure = [&](int error) { return FileFailure(Cannot("wipe", shown(name)), error); };
    const int fd = ::openat(Descriptor(m_handle), std::string(name).c_str(),
                            O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {
    };
    if (::fstat(fd, &info) != 0)
        return failure(errno);
    if (!S_ISREG(info.st_mode))
        return failure(EINVAL);
    if (const int fault = InjectedFault())
        return failure(fault);
    static const std::vector<char> zeros(std::size_t{1} << 20);
    for (off_t at = 0; at < info.st_size;) {
        const auto part = static_cast<std::size_t>(
            std::min<off_t>(info.st_size - at, static_cast<off_t>(zeros.size())));
        const ssize_t written = ::pwrite(fd, zeros.data(), part, at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failure(written < 0 ? errno : EIO);
        at += written;
    }
    return {};
}

Status OpenFolder::sync(std::string_view after) const
{
    if (const int error = detail::FsyncFolder(Descriptor(m_handle)))
        return FileFailure(after.empty() ? Cannot("flush", m_path) : Cannot("write", shown(after)),
                           error);
    return {};
}

Status OpenFolder::syncFileSystem() const
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("flush", m_path), fault);
    if (::syncfs(Descriptor(m_handle)) != 0)
        return FileFailure(Cannot("flush", m_path), errno);
    return {};
}

std::optional<FileIdentity> OpenFolder::identityOf(std::string_view name) const
{
    struct stat info {
    };
    if (::fstatat(Descriptor(m_handle), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return detail::IdentityOfStat(info);
}

bool OpenFolder::foldsCase() const
{
    return false;
}

FolderNames OpenFolder::names() const
{
    std::vector<FolderNames::Entry> entries;
    const int fd = ::openat(Descriptor(m_handle), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) {
        if (fd >= 0)
            ::close(fd);
        return FolderNames(entries);
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool folder = entry->d_type == DT_DIR;
        // A link counts by what it leads to; some file systems tell no type at all.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {
            };
            folder = ::fstatat(Descriptor(m_handle), entry->d_name, &info, 0) == 0 &&
                     S_ISDIR(info.st_mode);
        }
        entries.push_back({std::string(name), folder});
    }
    ::closedir(dir);
    return FolderNames(entries);
}

} // namespace morvane::platform
