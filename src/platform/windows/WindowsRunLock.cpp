#include "platform/windows/WindowsDetail.h"

namespace morvane::platform::detail
{

int OpenLockFile(const std::string& hostPath, NativeHandle& handle)
{
    NewFileSecurity security(Access::OwnerOnly);
    return Opened(OpenHost(hostPath, GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           security.get()),
                  handle);
}

int LockWithoutWaiting(NativeHandle handle)
{
    OVERLAPPED start{};
    if (!::LockFileEx(Native(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &start))
        return static_cast<int>(::GetLastError());
    return 0;
}

} // namespace morvane::platform::detail
