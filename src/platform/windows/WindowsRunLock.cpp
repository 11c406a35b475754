#include "platform/DriveMap.h"
#include "platform/RunLock.h"
#include "platform/windows/WindowsDetail.h"

#include <string>
#include <utility>

namespace morvane::platform
{

Result<RunLock> RunLock::Take(std::string_view path)
{
    const auto host = HostPath(path);
    if (!host)
        return Failure{"Cannot lock " + std::string(path) + ".", "File Error"};
    detail::NewFileSecurity security(Access::OwnerOnly);
    HANDLE handle =
        detail::OpenHost(*host, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, security.get());
    if (handle == INVALID_HANDLE_VALUE)
        return Failure{"Cannot lock " + std::string(path) + ": " +
                           detail::SystemErrorText(::GetLastError()) + ".",
                       "File Error"};
    // Released by the system when the handle is closed or the process ends, even by a crash.
    OVERLAPPED start{};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &start)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        return Failure{error == ERROR_LOCK_VIOLATION
                           ? "Another encryption or decryption is running.  Wait until it has "
                             "ended and try again."
                           : "Cannot lock " + std::string(path) + ": " +
                                 detail::SystemErrorText(error) + ".",
                       "Busy"};
    }
    return RunLock(detail::Held(handle));
}

RunLock::RunLock(RunLock&& other) noexcept : m_handle(std::exchange(other.m_handle, NoHandle)) {}

RunLock::~RunLock()
{
    detail::CloseNative(m_handle); // closing releases the lock
}

} // namespace morvane::platform
