/*
 * Holds a run lock: a file opened or created by path, locked exclusively without waiting, with
 * bytes written from its start and flushed to disk.
 */
#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane::platform::detail
{

int OpenLockFile(const std::string& hostPath, NativeHandle& handle)
{
    // An existing file is opened as it is, not truncated.
    return Opened(::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), handle);
}

int LockWithoutWaiting(NativeHandle handle)
{
    // Fails at once with EWOULDBLOCK while another open file holds the lock.
    return ::flock(Descriptor(handle), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

int WriteAtLockStart(NativeHandle handle, std::string_view bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::pwrite(Descriptor(handle), bytes.data() + done,
                                         bytes.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno != EINTR)
            return errno;
        if (written == 0)
            return EIO; // no progress on a regular file: give up rather than spin
        if (written > 0)
            done += static_cast<std::size_t>(written);
    }
    return ::fsync(Descriptor(handle)) == 0 ? 0 : errno;
}

} // namespace morvane::platform::detail
