#include "platform/posix/PosixDetail.h"

#include "platform/FaultInjection.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morvane::platform::detail
{

std::string NormaliseLexically(std::string_view hostPath)
{
    std::string absolute;
    if (hostPath.empty() || hostPath.front() != '/') {
        std::vector<char> buffer(4096);
        while (getcwd(buffer.data(), buffer.size()) == nullptr && errno == ERANGE)
            buffer.resize(buffer.size() * 2);
        absolute = buffer.data();
        absolute += '/';
    }
    absolute += hostPath;

    std::vector<std::string_view> parts;
    std::string_view rest = absolute;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty())
        return "/";
    std::string normal;
    for (const auto part : parts) {
        normal += '/';
        normal += part;
    }
    return normal;
}

Failure FileFailure(std::string_view head, int error)
{
    char buffer[256];
    // The GNU strerror_r: thread-safe, and may return a static text instead of filling buffer.
    const char* reason = strerror_r(error, buffer, sizeof buffer);
    return FileFailure(head, std::string_view(reason));
}

mode_t CurrentUmask()
{
    // umask() can only be read by setting it, which races with other threads creating files;
    // /proc/self/status shows it without touching it (Linux 4.7 and later).
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned int mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(status);
                return static_cast<mode_t>(mask);
            }
        }
        std::fclose(status);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

const char HostSeparator = '/';
const int DiskFullError = ENOSPC;
const int IsAFolderError = EISDIR;
const int InvalidArgError = EINVAL;
const int ExistsError = EEXIST;

bool IsHostPath(std::string_view path)
{
    return path.starts_with('/');
}

void KillThisProcess()
{
    std::raise(SIGKILL);
    std::abort(); // not reached
}

void CloseNative(NativeHandle handle)
{
    if (handle != NoHandle)
        ::close(static_cast<int>(handle));
}

mode_t FileMode(Access access)
{
    switch (access) {
    case Access::OwnerOnly:
        return 0600;
    case Access::Program:
        return 0777 & ~CurrentUmask();
    case Access::Shared:
        break;
    }
    return 0666 & ~CurrentUmask();
}

FileIdentity IdentityOfStat(const struct stat& info)
{
    auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
}

int CreateStaged(int folder, Access access, std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = std::string(StagingPrefix);
        for (int i = 0; i < 12; ++i)
            name += letters[random() % (sizeof letters - 1)];
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        if (access != Access::OwnerOnly && ::fchmod(fd, FileMode(access)) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlinkat(folder, name.c_str(), 0);
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

int FsyncFolder(int folder)
{
    if (const int fault = InjectedFault())
        return fault;
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    if (::fsync(folder) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

} // namespace morvane::platform::detail
