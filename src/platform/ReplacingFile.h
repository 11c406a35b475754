#pragma once

#include "platform/FileOps.h"

#include <string>
#include <string_view>

namespace morvane::platform
{

// A file written beside its target as a staged file (hidden, under a temporary name) and
// renamed over the target only when complete and flushed, so the target holds either its old
// contents or all of the new ones, even after a crash.  Dropped without commit(), the staged
// file is deleted.  Every failure names the target.  Whole-file writes and replacing copies are
// made with it.
class ReplacingFile
{
public:
    static Result<ReplacingFile> Begin(std::string_view target, Access access = Access::Shared);

    ReplacingFile(ReplacingFile&& other) noexcept = default;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept = default;
    ~ReplacingFile();

    File& file() { return m_file; }
    Status write(const void* buffer, std::size_t size) { return m_file.writeAll(buffer, size); }
    // Flushes, closes and renames into place, then flushes the folder entry.
    Status commit();

private:
    ReplacingFile(File file, std::string target, std::string hostTarget)
        : m_file(std::move(file)), m_target(std::move(target)), m_hostTarget(std::move(hostTarget))
    {
    }

    File m_file;
    std::string m_target;     // as given
    std::string m_hostTarget; // where it is renamed to
    bool m_committed = false;
};

} // namespace morvane::platform
