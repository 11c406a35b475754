/*
 * Wraps the kernel's file calls so that each returns 0 or an errno value: lookups by path,
 * renames, removals and folder creation, then reads, writes, flushes, stamps and closing on a
 * handle's descriptor. Interrupted reads and writes are retried, and short writes continue where
 * they stopped.
 */
#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file calls on Linux: descriptors and paths as the kernel takes them.
namespace morvane::platform::detail
{

namespace
{

// A read, tried again when a signal interrupts it; `got` is what it read.
template <class Read> int Retried(Read read, std::size_t& got)
{
    // Only an interruption by a signal is tried again; `got` is left untouched on failure.
    ssize_t done = 0;
    while ((done = read()) < 0) {
        if (errno != EINTR)
            return errno;
    }
    got = static_cast<std::size_t>(done);
    return 0;
}

} // namespace

std::optional<PathInfo> LookAt(const std::string& hostPath, Links links)
{
    struct stat info {
    };
    // Followed looks through a final link to its target; otherwise the link itself is described.
    const int looked = links == Links::Followed ? ::stat(hostPath.c_str(), &info)
                                                : ::lstat(hostPath.c_str(), &info);
    if (looked != 0)
        return std::nullopt;
    return PathInfo{KindOf(info.st_mode), static_cast<std::int64_t>(info.st_size),
                    IdentityOfStat(info).modifiedNs};
}

std::optional<FileIdentity> IdentityAt(const std::string& hostPath)
{
    struct stat info {
    };
    if (::stat(hostPath.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}

int RenameHost(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveHost(const std::string& hostPath)
{
    // A file already gone, or a missing folder on its path, counts as removed.
    if (::unlink(hostPath.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return errno;
    return 0;
}

int MakeFolder(const std::string& hostPath, Access access)
{
    // An entry already under that name counts as made; the process's umask still narrows the mode.
    if (::mkdir(hostPath.c_str(), access == Access::OwnerOnly ? 0700 : 0777) != 0 &&
        errno != EEXIST)
        return errno;
    return 0;
}

int OpenHostFile(const std::string& hostPath, Intent intent, NativeHandle& handle)
{
    return Opened(OpenWithoutWaiting(AT_FDCWD, hostPath.c_str(), intent, 0), handle);
}

int Describe(NativeHandle handle, HandleInfo& described)
{
    struct stat info {
    };
    if (::fstat(Descriptor(handle), &info) != 0)
        return errno;
    // Only the owner's read, write and execute bits are kept of the mode.
    described = {KindOf(info.st_mode), IdentityOfStat(info),
                 static_cast<std::uint64_t>(info.st_nlink),
                 static_cast<std::uint16_t>(info.st_mode & S_IRWXU)};
    return 0;
}

int SetStamp(NativeHandle handle, const FileStamp& stamp)
{
    constexpr std::int64_t PerSecond = 1'000'000'000;
    // Whole seconds rounded down, so that a time before 1970 keeps its nanoseconds positive.
    std::int64_t seconds = stamp.modifiedNs / PerSecond;
    std::int64_t nanoseconds = stamp.modifiedNs % PerSecond;
    // For -1.5 s, -1'500'000'000 ns divides to -1 and leaves -500'000'000; the correction makes
    // that -2 s and 500'000'000 ns.
    if (nanoseconds < 0) {
        --seconds;
        nanoseconds += PerSecond;
    }
    // The access time is left as it is; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    if (::futimens(Descriptor(handle), times) != 0)
        return errno;
    // Group and other bits are cleared: the file gets only the owner's bits of the stamp.
    if (::fchmod(Descriptor(handle), stamp.ownerMode & S_IRWXU) != 0)
        return errno;
    return 0;
}

int ReadSome(NativeHandle handle, void* buffer, std::size_t size, std::size_t& got)
{
    return Retried([&] { return ::read(Descriptor(handle), buffer, size); }, got);
}

int ReadAt(NativeHandle handle, void* buffer, std::size_t size, std::int64_t offset,
           std::size_t& got)
{
    return Retried([&] { return ::pread(Descriptor(handle), buffer, size, offset); }, got);
}

int WriteAll(NativeHandle handle, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(Descriptor(handle), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO; // no progress on a regular file: give up rather than spin
        // A short write moves on past what was written and sends the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int FlushFile(NativeHandle handle)
{
    return ::fsync(Descriptor(handle)) == 0 ? 0 : errno;
}

// Starts writing the range out without waiting for it; its outcome is not reported.
void StartWriteBack(NativeHandle handle, std::int64_t from, std::int64_t length)
{
    (void)::sync_file_range(Descriptor(handle), from, length, SYNC_FILE_RANGE_WRITE);
}

int CloseFile(NativeHandle handle, bool)
{
    // Linux releases the descriptor even when close() is interrupted: never retry it.
    if (::close(Descriptor(handle)) != 0 && errno != EINTR)
        return errno;
    return 0;
}

} // namespace morvane::platform::detail
