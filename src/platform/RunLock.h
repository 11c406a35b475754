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
    // A lock held elsewhere is refused with the runs' message (an encryption or decryption is
    // running), or with `whenHeld` for a lock that guards something else.
    static Result<RunLock> Take(std::string_view path);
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
