#pragma once

#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/FolderNames.h"

#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform
{

namespace detail
{
struct FolderRef;
}

// A folder opened once and then worked in through its handle, so that the folder that was
// checked is the one written, even if its path is made to lead elsewhere in the meantime (each
// backend's header says how its host holds to it).  Below the root of its drive no component is
// followed through a link.  Names are single components, as the folder holds them.
class OpenFolder
{
public:
    // `failureHead` words a failure to open ("Cannot write c:\x\a.txt"), when the caller's
    // purpose says more than opening the folder does.
    static Result<OpenFolder> Open(std::string_view path, std::string_view failureHead = {});

    OpenFolder(OpenFolder&& other) noexcept;
    OpenFolder& operator=(OpenFolder&& other) = delete;
    OpenFolder(const OpenFolder&) = delete;
    ~OpenFolder();

    // The path as given (failures name it) and as a host path.
    const std::string& path() const { return m_path; }
    const std::string& hostPath() const { return m_hostPath; }

    // A plain file of the folder for reading; a link or anything else is refused.
    Result<File> openRead(std::string_view name) const;
    // A new staged file (hidden, uniquely named) for writing; its name goes to `name`.  Failures
    // to write it name `target`, the name it is to have, when given.
    Result<File> createStaged(Access access, std::string& name, std::string_view target = {}) const;
    // Renames within the folder, replacing the target; failures name the target.
    Status rename(std::string_view from, std::string_view to) const;
    // Deletes a file of the folder; one that is gone already is no failure.
    Status remove(std::string_view name) const;
    // A plain file of the folder, opened for writing in place to be wiped
    // (File::overwriteWithZeros); a link or anything else is refused.  Failures say the file cannot
    // be wiped.
    Result<File> openToWipe(std::string_view name) const;
    // Flushes the folder's entries (failures name `after`, the file renamed into it, when given);
    // and everything written to its file system.
    Status sync(std::string_view after = {}) const;
    Status syncFileSystem() const;
    // What stands at `name` (a link itself, not its target); nothing when nothing does.
    std::optional<FileIdentity> identityOf(std::string_view name) const;
    // Every name the folder holds now ("." and ".." aside).
    FolderNames names() const;
    // The folder's plain files with their sizes, and what it holds besides them, as
    // ListFilesWithSizes and CountUnlistedFiles give them for its path.
    std::vector<ListedFile> files() const;
    UnlistedFiles unlisted() const;
    // Whether the file system takes two names that differ only in letter case as one name.
    bool foldsCase() const;

private:
    OpenFolder(NativeHandle handle, std::string path, std::string hostPath)
        : m_handle(handle), m_path(std::move(path)), m_hostPath(std::move(hostPath))
    {
    }
    // The folder as the host's calls take it.
    detail::FolderRef ref() const;
    // A plain file of the folder; failures say it cannot be `verb`ed.
    Result<File> openPlain(std::string_view name, detail::Intent intent,
                           std::string_view verb) const;

public:
    // A name of the folder as failures show it: the folder's path and the name.
    std::string shown(std::string_view name) const;

private:
    NativeHandle m_handle = NoHandle;
    std::string m_path;
    std::string m_hostPath;
};

} // namespace morvane::platform
