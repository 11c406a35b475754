/*
 * Takes an exclusive lock on a file without waiting, then reads and writes a stamp at the file's
 * start through the same descriptor. Take turns the path into a host path, opens the lock file and
 * then locks it. A lock already held becomes the caller's whenHeld failure, and any other error
 * becomes a "Cannot lock" message.
 */
#include "platform/RunLock.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"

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
    // Made before locking, so that a failed lock leaves the destructor to close the descriptor.
    RunLock lock(handle, path);
    if (const int error = detail::LockWithoutWaiting(handle)) {
        if (error == detail::LockHeldError)
            return whenHeld;
        return Failure{cannot(error), "Busy"};
    }
    return lock;
}

Result<std::string> RunLock::readStamp(std::size_t length) const
{
    std::string stamp(length, '\0');
    std::size_t filled = 0;
    // got starts at 1 only so the loop is entered, and a read of 0 bytes means the stamp has
    // ended. With length 16 and a 5-byte file the reads give 5 and then 0, and the stamp is cut to
    // 5 bytes.
    for (std::size_t got = 1; filled < length && got > 0; filled += got) {
        if (const int error = detail::ReadAt(m_handle, stamp.data() + filled, length - filled,
                                             static_cast<std::int64_t>(filled), got))
            return Failure{"Cannot read " + m_path + ": " + detail::ErrorText(error) + ".",
                           "File Error"};
    }
    stamp.resize(filled);
    return stamp;
}

Status RunLock::writeStamp(std::string_view stamp)
{
    if (const int error = CountedStep([&] { return detail::WriteAtLockStart(m_handle, stamp); }))
        return Failure{"Cannot write " + m_path + ": " + detail::ErrorText(error) + ".",
                       "File Error"};
    return {};
}

RunLock::RunLock(RunLock&& other) noexcept
    : m_handle(std::exchange(other.m_handle, NoHandle)), m_path(std::move(other.m_path))
{
}

RunLock::~RunLock()
{
    detail::CloseNative(m_handle); // closing releases the lock
}

} // namespace morvane::platform
