#pragma once

#include "platform/FileOps.h"
#include "platform/Result.h"

#include <string_view>

namespace morvane::platform
{

// An exclusive lock on a file, held until the object goes (or the process ends, even by a
// crash).  Taken without waiting: a lock held elsewhere is a failure.
class RunLock
{
public:
    // Held elsewhere: an encryption or decryption is running.
    static Result<RunLock> Take(std::string_view path);
    // Held elsewhere: `whenHeld`, the message of the caller's own.
    static Result<RunLock> Take(std::string_view path, Failure whenHeld);

    RunLock(RunLock&& other) noexcept;
    RunLock& operator=(RunLock&& other) = delete;
    RunLock(const RunLock&) = delete;
    ~RunLock();

private:
    explicit RunLock(NativeHandle handle) : m_handle(handle) {}
    NativeHandle m_handle = NoHandle;
};

} // namespace morvane::platform
