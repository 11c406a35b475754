#pragma once

#include "platform/FileOps.h"
#include "platform/OpenFolder.h"

#include <memory>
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
    // The target as a path: its folder is opened for the purpose.
    static Result<ReplacingFile> Begin(std::string_view target, Access access = Access::Shared);
    // The target as a name in a folder opened before.
    static Result<ReplacingFile> Begin(std::shared_ptr<const OpenFolder> folder,
                                       std::string_view name, Access access = Access::Shared);

    ReplacingFile(ReplacingFile&& other) noexcept = default;
    ReplacingFile& operator=(ReplacingFile&& other) noexcept = default;
    ~ReplacingFile();

    File& file() { return m_file; }
    Status write(const void* buffer, std::size_t size) { return m_file.writeAll(buffer, size); }
    // Flushes, closes and renames into place, then flushes the folder entry.
    Status commit();
    // The whole file written at once, and committed.
    Status commitWhole(std::string_view bytes);

private:
    ReplacingFile(std::shared_ptr<const OpenFolder> folder, File file, std::string staged,
                  std::string name)
        : m_folder(std::move(folder)), m_file(std::move(file)), m_staged(std::move(staged)),
          m_name(std::move(name))
    {
    }

    std::shared_ptr<const OpenFolder> m_folder;
    File m_file;
    std::string m_staged; // the staged file's name in the folder
    std::string m_name;   // the target's
    bool m_committed = false;
};

} // namespace morvane::platform
