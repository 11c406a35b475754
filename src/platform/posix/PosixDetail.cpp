#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <vector>

namespace morvane::platform::detail
{

namespace
{

// The process's umask, read without changing it where the kernel allows.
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

} // namespace

const char HostSeparator = '/';
const bool NamesFoldCase = false;
const int DiskFullError = ENOSPC;
const int IsAFolderError = EISDIR;
const int NotAFolderError = ENOTDIR;
const int InvalidArgError = EINVAL;
const int ExistsError = EEXIST;
const int LockHeldError = EWOULDBLOCK;

bool IsHostPath(std::string_view path)
{
    return path.starts_with('/');
}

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

std::optional<std::string> AbsoluteHostPath(std::string_view hostPath)
{
    return NormaliseLexically(hostPath);
}

std::size_t RootEnd(std::string_view)
{
    return 1;
}

bool CanNameAFile(std::string_view)
{
    return true; // any bytes but '/' and NUL, which no component of a drive path holds
}

std::string ErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r: thread-safe, and may return a static text instead of filling buffer.
    return strerror_r(error, buffer, sizeof buffer);
}

void KillThisProcess()
{
    std::raise(SIGKILL);
    std::abort(); // not reached
}

void CloseNative(NativeHandle handle)
{
    if (handle != NoHandle)
        ::close(Descriptor(handle));
}

int Opened(int fd, NativeHandle& handle)
{
    if (fd < 0)
        return errno;
    handle = fd;
    return 0;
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

int OpenWithoutWaiting(int folder, const char* path, Intent intent, int flags)
{
    const int fd =
        ::openat(folder, path,
                 (intent == Intent::Read ? O_RDONLY : O_WRONLY) | O_NONBLOCK | O_CLOEXEC | flags);
    if (fd >= 0)
        (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

EntryKind KindOf(mode_t mode)
{
    return S_ISREG(mode) ? EntryKind::File : S_ISDIR(mode) ? EntryKind::Folder : EntryKind::Special;
}

FileIdentity IdentityOfStat(const struct stat& info)
{
    // Nanoseconds since 1970 reach from 1677 to 2262; a time beyond (a file dated 2300) is
    // taken as the nearest one they hold.
    auto ns = [](const timespec& t) {
        std::int64_t value = 0;
        if (__builtin_mul_overflow(static_cast<std::int64_t>(t.tv_sec), 1'000'000'000, &value) ||
            __builtin_add_overflow(value, static_cast<std::int64_t>(t.tv_nsec), &value))
            return t.tv_sec < 0 ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
        return value;
    };
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
}

} // namespace morvane::platform::detail
