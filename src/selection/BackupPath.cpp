#include "selection/BackupPath.h"

#include "common/FixedFolders.h"
#include "common/TextLines.h"
#include "platform/FileOps.h"

namespace morvane
{

std::string BackPathFile()
{
    return std::string(AppFolder) + "backpath.dat";
}

std::string LoadBackupPath()
{
    if (platform::FileLength(BackPathFile()).value_or(0) > 0) {
        if (auto text = platform::ReadWholeFile(BackPathFile(), 64 << 10)) { // one line
            const auto lines = TextLines(*text);
            return lines.empty() ? std::string() : lines.front();
        }
    }
    (void)SaveBackupPath(DefaultBackupPath);
    return DefaultBackupPath;
}

Status SaveBackupPath(std::string_view backupPath)
{
    return platform::WriteWholeFile(BackPathFile(), std::string(backupPath) + "\r\n",
                                    platform::Access::OwnerOnly);
}

} // namespace morvane
