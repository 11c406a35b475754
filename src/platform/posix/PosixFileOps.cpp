#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "platform/ReplacingFile.h"
#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace morvane::platform
{

using detail::Cannot;
using detail::Descriptor;
using detail::FileFailure;
using detail::FileMode;
using detail::IdentityOfStat;
using detail::Resolve;

namespace
{

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

// 0 or errno.
int WriteAllAt(int fd, const char* data, std::size_t size, off_t offset)
{
    if (const int fault = InjectedFault())
        return fault;
    while (size > 0) {
        const ssize_t written =
            offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO; // no progress on a regular file: give up rather than spin
        data += written;
        size -= static_cast<std::size_t>(written);
        if (offset >= 0)
            offset += written;
    }
    return 0;
}

int CloseChecked(int fd)
{
    // Linux releases the descriptor even when close() is interrupted: never retry it.
    if (::close(fd) != 0 && errno != EINTR)
        return errno;
    return 0;
}

// For an owner-only file that already existed: tighten it, since open() keeps an old mode.
int MakePrivate(int fd)
{
    struct stat info {
    };
    if (::fstat(fd, &info) != 0)
        return errno;
    if ((info.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)
        return errno;
    return 0;
}

} // namespace

bool FileExists(std::string_view path)
{
    const auto host = HostPath(path);
    struct stat info {
    };
    return host && ::stat(host->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileIdentity> IdentityOf(std::string_view path)
{
    const auto host = HostPath(path);
    struct stat info {
    };
    if (!host || ::lstat(host->c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}

std::optional<std::int64_t> ModifiedTime(std::string_view path)
{
    const auto host = HostPath(path);
    struct stat info {
    };
    if (!host || ::stat(host->c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

bool SameFolder(std::string_view a, std::string_view b)
{
    const auto first = HostPath(a);
    const auto second = HostPath(b);
    std::error_code error;
    return first && second && std::filesystem::equivalent(*first, *second, error) && !error;
}

bool FolderExists(std::string_view path)
{
    const auto host = HostPath(path);
    struct stat info {
    };
    return host && ::stat(host->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::int64_t> FileLength(std::string_view path)
{
    const auto host = HostPath(path);
    struct stat info {
    };
    if (!host || ::stat(host->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

Status DeleteFile(std::string_view path)
{
    const auto host = Resolve("delete", path);
    if (!host)
        return host.failure();
    struct stat info {
    };
    if (::lstat(host->c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return FileFailure(Cannot("delete", path), EISDIR);
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("delete", path), fault);
    if (::unlink(host->c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return FileFailure(Cannot("delete", path), errno);
    return {};
}

Status CreateFolder(std::string_view path, Access access)
{
    const auto host = Resolve("create", path);
    if (!host)
        return host.failure();
    const mode_t mode = access == Access::OwnerOnly ? 0700 : 0777;
    // Missing parents are created too, each like the folder asked for.
    const std::string normal = detail::NormaliseLexically(*host);
    for (std::size_t slash = normal.find('/', 1);; slash = normal.find('/', slash + 1)) {
        const std::string step = normal.substr(0, slash);
        struct stat info {
        };
        if (::stat(step.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return FileFailure(Cannot("create", path),
                                   slash == std::string::npos ? EEXIST : ENOTDIR);
        } else if (::mkdir(step.c_str(), mode) != 0 && errno != EEXIST) {
            return FileFailure(Cannot("create", path), errno);
        }
        if (slash == std::string::npos)
            return {};
    }
}

namespace detail
{

int RenameHost(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace detail

Result<std::string> ReadWholeFile(std::string_view path, std::int64_t maxBytes)
{
    const auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    Fd in(::open(host->c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.ok())
        return FileFailure(Cannot("read", path), errno);
    struct stat info {
    };
    if (::fstat(in.get(), &info) != 0)
        return FileFailure(Cannot("read", path), errno);
    if (S_ISDIR(info.st_mode))
        return FileFailure(Cannot("read", path), EISDIR);
    // A device or a pipe could go on for ever.
    if (!S_ISREG(info.st_mode))
        return FileFailure(Cannot("read", path), "It is not a plain file");
    const auto tooLong = [&] {
        return FileFailure(Cannot("read", path), "It is longer than " + std::to_string(maxBytes) +
                                                     " bytes, more than such a file ever holds");
    };
    if (info.st_size > maxBytes)
        return tooLong();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char block[65536];
    while (true) {
        const ssize_t got = ::read(in.get(), block, sizeof block);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileFailure(Cannot("read", path), errno);
        }
        if (got == 0)
            return bytes;
        // It may still grow while it is read.
        if (static_cast<std::int64_t>(bytes.size()) + got > maxBytes)
            return tooLong();
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

Result<std::string> ReadRecord(std::string_view path, std::int64_t offset, std::size_t length)
{
    const auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    if (offset < 0)
        return FileFailure(Cannot("read", path), EINVAL);
    Fd in(::open(host->c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.ok())
        return FileFailure(Cannot("read", path), errno);
    std::string record(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(in.get(), record.data() + done, length - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FileFailure(Cannot("read", path), errno);
        }
        if (got == 0)
            return FileFailure(Cannot("read", path), "The file ends inside the record");
        done += static_cast<std::size_t>(got);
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
        return FileFailure(Cannot("write", path), EINVAL);
    Fd out(::open(host->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, FileMode(access)));
    if (!out.ok())
        return FileFailure(Cannot("write", path), errno);
    int error = access == Access::OwnerOnly ? MakePrivate(out.get()) : 0;
    if (error == 0)
        error = WriteAllAt(out.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (error == 0 && ::fsync(out.get()) != 0)
        error = errno;
    if (error != 0)
        return FileFailure(Cannot("write", path), error);
    return {};
}

Result<File> File::OpenRead(std::string_view path)
{
    auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileFailure(Cannot("read", path), errno);
    File file(fd, std::move(*host));
    struct stat info {
    };
    if (::fstat(fd, &info) != 0)
        return FileFailure(Cannot("read", path), errno);
    if (S_ISDIR(info.st_mode))
        return FileFailure(Cannot("read", path), EISDIR);
    return file;
}

Result<File> File::OpenExisting(std::string_view path)
{
    auto host = Resolve("write", path);
    if (!host)
        return host.failure();
    const int fd = ::open(host->c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return FileFailure(Cannot("write", path), errno);
    return File(fd, std::move(*host));
}

Result<File> File::Create(std::string_view path, Access access)
{
    auto host = Resolve("create", path);
    if (!host)
        return host.failure();
    const int fd =
        ::open(host->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FileMode(access));
    if (fd < 0)
        return FileFailure(Cannot("create", path), errno);
    File file(fd, std::move(*host));
    if (access == Access::OwnerOnly) {
        if (const int error = MakePrivate(fd))
            return FileFailure(Cannot("create", path), error);
    }
    return file;
}

Result<std::size_t> File::read(void* buffer, std::size_t size)
{
    while (true) {
        const ssize_t got = ::read(Descriptor(m_handle), buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return FileFailure(Cannot("read", shownPath()), errno);
    }
}

Status File::writeAll(const void* buffer, std::size_t size)
{
    if (const int error =
            WriteAllAt(Descriptor(m_handle), static_cast<const char*>(buffer), size, -1))
        return FileFailure(Cannot("write", shownPath()), error);
    m_written += static_cast<std::int64_t>(size);
    constexpr std::int64_t Stretch = 8 << 20;
    if (m_writeBehind && m_written - m_started >= Stretch) {
        // Only a hint: when it fails, the flush at the end does all the work.  Once the disk
        // falls behind, the hint waits for it and would hold up the whole pass: then the flush
        // at the end, with everything queued at once, is the faster way.
        const auto start = std::chrono::steady_clock::now();
        (void)::sync_file_range(Descriptor(m_handle), m_started, m_written - m_started,
                                SYNC_FILE_RANGE_WRITE);
        m_started = m_written;
        m_writeBehind = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2);
    }
    return {};
}

Result<FileIdentity> File::identity() const
{
    struct stat info {
    };
    if (::fstat(Descriptor(m_handle), &info) != 0)
        return FileFailure(Cannot("read", shownPath()), errno);
    return IdentityOfStat(info);
}

Result<std::int64_t> File::length() const
{
    struct stat info {
    };
    if (::fstat(Descriptor(m_handle), &info) != 0)
        return FileFailure(Cannot("read", shownPath()), errno);
    return static_cast<std::int64_t>(info.st_size);
}

Status File::sync()
{
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("write", shownPath()), fault);
    if (::fsync(Descriptor(m_handle)) != 0)
        return FileFailure(Cannot("write", shownPath()), errno);
    return {};
}

Status File::close()
{
    if (m_handle == NoHandle)
        return {};
    // The tail that no stretch has covered; a file shorter than a stretch is left to the flush
    // at the end (a hint per small file costs more than it saves).
    if (m_writeBehind && m_started > 0 && m_written > m_started)
        (void)::sync_file_range(Descriptor(m_handle), m_started, m_written - m_started,
                                SYNC_FILE_RANGE_WRITE);
    const int error = CloseChecked(static_cast<int>(std::exchange(m_handle, NoHandle)));
    if (error != 0)
        return FileFailure(Cannot("write", shownPath()), error);
    return {};
}

Status SyncFolder(std::string_view path)
{
    const auto host = Resolve("flush", path);
    if (!host)
        return host.failure();
    Fd folder(::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok())
        return FileFailure(Cannot("flush", path), errno);
    if (const int error = detail::FsyncFolder(folder.get()))
        return FileFailure(Cannot("flush", path), error);
    return {};
}

Status SyncFileSystem(std::string_view path)
{
    const auto host = Resolve("flush", path);
    if (!host)
        return host.failure();
    if (const int fault = InjectedFault())
        return FileFailure(Cannot("flush", path), fault);
    Fd folder(::open(host->c_str(), O_RDONLY | O_CLOEXEC));
    if (!folder.ok())
        return FileFailure(Cannot("flush", path), errno);
    if (::syncfs(folder.get()) != 0)
        return FileFailure(Cannot("flush", path), errno);
    return {};
}

} // namespace morvane::platform
