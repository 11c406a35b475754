#include "platform/DriveMap.h"
#include "platform/RunLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace morvane::platform
{

Result<RunLock> RunLock::Take(std::string_view path)
{
    const auto host = HostPath(path);
    if (!host)
        return Failure{"Cannot lock " + std::string(path) + ".", "File Error"};
    const int fd = ::open(host->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Failure{"Cannot lock " + std::string(path) + ": " + std::strerror(errno) + ".",
                       "File Error"};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return Failure{error == EWOULDBLOCK
                           ? "Another encryption or decryption is running.  Wait until it has "
                             "ended and try again."
                           : "Cannot lock " + std::string(path) + ": " + std::strerror(error) + ".",
                       "Busy"};
    }
    return RunLock(fd);
}

RunLock::RunLock(RunLock&& other) noexcept : m_handle(std::exchange(other.m_handle, NoHandle)) {}

RunLock::~RunLock()
{
    if (m_handle != NoHandle)
        ::close(static_cast<int>(m_handle)); // closing releases the lock
}

} // namespace morvane::platform
