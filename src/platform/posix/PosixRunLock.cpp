#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace morvane::platform::detail
{

int OpenLockFile(const std::string& hostPath, NativeHandle& handle)
{
    return Opened(::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), handle);
}

int LockWithoutWaiting(NativeHandle handle)
{
    return ::flock(Descriptor(handle), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

} // namespace morvane::platform::detail
