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
      m_backupIdentity(platform::FolderIdentity(m_backupPath)),
      m_backupIsTemp(platform::SameFolder(m_backupPath, TempFolder))
{
}

bool RunFolders::inBackup(std::string_view folder) const
{
    if (m_backupIdentity) {
        if (const auto identity = platform::FolderIdentity(folder);
            identity && identity->sameFile(*m_backupIdentity))
            return true;
    }
    return m_backupFinal && platform::IsInsideFinalFolder(folder, *m_backupFinal);
}

} // namespace morvane
