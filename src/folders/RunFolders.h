#pragma once

#include "platform/OpenFolder.h"
#include "platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvane
{

// The folders a run works with beside its listed ones, opened and related to each other once, at
// its start: the program's folder, which the run's journal is written to through one handle, and
// the backup folder, which no folder of the run may be or hold and which may not be the temp
// folder.  Each listed folder is then told apart from them by its own path and identity.
class RunFolders
{
public:
    // The backup folder need not exist: a decryption asks for it only when a container is
    // damaged, and an encryption stops without it before any folder.
    static Result<RunFolders> Open(std::string backupPath);

    const std::shared_ptr<const platform::OpenFolder>& program() const { return m_program; }
    const std::string& backupPath() const { return m_backupPath; }

    // Whether `folder` (a drive path) is the backup folder, however spelled or reached, or lies
    // inside it.  The backup copies there are containers too, but a container's stored names must
    // never replace them or paths.dat; and a backup copy must outlive the folder's own container.
    bool inBackup(std::string_view folder) const;
    // The temp folder is emptied after every folder: the backup copies cannot live there.
    bool backupIsTemp() const { return m_backupIsTemp; }

private:
    RunFolders(std::shared_ptr<const platform::OpenFolder> program, std::string backupPath);

    std::shared_ptr<const platform::OpenFolder> m_program;
    std::string m_backupPath;
    std::optional<std::string> m_backupFinal; // as the host finally names it
    bool m_backupIsTemp = false;
};

} // namespace morvane
