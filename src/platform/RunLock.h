#pragma once

#include "platform/FileOps.h"
#include "platform/Result.h"

#include <cstddef>
#include <string>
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

    // The lock goes with the process that holds it, but its file stays: each holder may leave
    // a stamp at the file's start for the next one to find, even after a crash.
    //
    // The stamp the last holder left, up to `length` bytes of it (fewer, or none, when it left a
    // shorter one or none).
    Result<std::string> readStamp(std::size_t length) const;
    // Leaves `stamp` at the file's start, flushed to the disk, over the first bytes of the one
    // found there.
    Status writeStamp(std::string_view stamp);

    RunLock(RunLock&& other) noexcept;
    RunLock& operator=(RunLock&& other) = delete;
    RunLock(const RunLock&) = delete;
    ~RunLock();

private:
    RunLock(NativeHandle handle, std::string_view path) : m_handle(handle), m_path(path) {}
    NativeHandle m_handle = NoHandle;
    std::string m_path; // as given to Take, for messages
};

} // namespace morvane::platform
