/*
 * Opens a lock file, takes an exclusive lock on it without waiting, and writes a few bytes at its
 * start. The file is created if absent, with access for its owner only. LockWithoutWaiting and
 * WriteAtLockStart return 0 on success, otherwise the Windows error code.
 */
#include "platform/windows/WindowsDetail.h"

namespace morvane::platform::detail
{

int OpenLockFile(const std::string& hostPath, NativeHandle& handle)
{
    // If the owner-only security cannot be built, its error is returned before any file is opened.
    NewFileSecurity security(Access::OwnerOnly);
    if (security.error() != 0)
        return security.error();
    // OPEN_ALWAYS opens an existing lock file or creates one. Read and write sharing let another
    // process open it too, so only the lock decides who holds it.
    return Opened(OpenHost(hostPath, GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           security.get()),
                  handle);
}

int LockWithoutWaiting(NativeHandle handle)
{
    // The zeroed OVERLAPPED places the one locked byte at offset 0. A lock held elsewhere fails at
    // once and is not waited for.
    OVERLAPPED start{};
    if (!::LockFileEx(Native(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &start))
        return static_cast<int>(::GetLastError());
    return 0;
}

int WriteAtLockStart(NativeHandle handle, std::string_view bytes)
{
    // A lock file holds a few bytes: one call writes them, from the offset given.
    OVERLAPPED start{};
    DWORD written = 0;
    if (!::WriteFile(Native(handle), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                     &start))
        return static_cast<int>(::GetLastError());
    // A short write has no error code of its own, so it is reported as ERROR_WRITE_FAULT.
    if (written != bytes.size())
        return ERROR_WRITE_FAULT;
    // The bytes are flushed to disk before success is reported.
    return ::FlushFileBuffers(Native(handle)) ? 0 : static_cast<int>(::GetLastError());
}

} // namespace morvane::platform::detail
