#include "platform/RunLock.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"

#include <string>
#include <utility>

namespace morvane::platform
{

Result<RunLock> RunLock::Take(std::string_view path)
{
    return Take(path, {"Another encryption or decryption is running.  Wait until it has ended and "
                       "try again.",
                       "Busy"});
}

Result<RunLock> RunLock::Take(std::string_view path, Failure whenHeld)
{
    const auto host = HostPath(path);
    if (!host)
        return Failure{"Cannot lock " + std::string(path) + ".", "File Error"};
    const auto cannot = [&](int error) {
        return "Cannot lock " + std::string(path) + ": " + detail::ErrorText(error) + ".";
    };
    NativeHandle handle = NoHandle;
    if (const int error = detail::OpenLockFile(*host, handle))
        return Failure{cannot(error), "File Error"};
    RunLock lock(handle);
    if (const int error = detail::LockWithoutWaiting(handle)) {
        if (error == detail::LockHeldError)
            return whenHeld;
        return Failure{cannot(error), "Busy"};
    }
    return lock;
}

RunLock::RunLock(RunLock&& other) noexcept : m_handle(std::exchange(other.m_handle, NoHandle)) {}

RunLock::~RunLock()
{
    detail::CloseNative(m_handle); // closing releases the lock
}

} // namespace morvane::platform
