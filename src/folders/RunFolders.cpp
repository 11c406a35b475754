#include "folders/RunFolders.h"

#include "common/FixedFolders.h"
#include "platform/HostFolders.h"

namespace morvane
{

Result<RunFolders> RunFolders::Open(std::string backupPath)
{
    auto program = platform::OpenFolder::Open(AppFolder);
    if (!program)
        return program.failure();
    return RunFolders(std::make_shared<const platform::OpenFolder>(std::move(*program)),
                      std::move(backupPath));
}

RunFolders::RunFolders(std::shared_ptr<const platform::OpenFolder> program, std::string backupPath)
    : m_program(std::move(program)), m_backupPath(std::move(backupPath)),
      m_backupFinal(platform::FinalPath(m_backupPath)),
      m_backupIsTemp(platform::SameFolder(m_backupPath, TempFolder))
{
}

bool RunFolders::inBackup(std::string_view folder) const
{
    // Identities are asked for now: a folder number freed by a backup folder that went during
    // the run may be given to a new folder.
    if (platform::SameFolder(m_backupPath, folder))
        return true;
    return m_backupFinal && platform::IsInsideFinalFolder(folder, *m_backupFinal);
}

} // namespace morvane
