#include "common/FixedFolders.h"

#include "platform/FileOps.h"

namespace morvane
{

Result<platform::RunLock> TakeRunLock()
{
    return platform::RunLock::Take(std::string(AppFolder) + "lock.dat");
}

Status EnsureFixedFolders()
{
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath}) {
        if (Status made = platform::CreateFolder(folder, platform::Access::OwnerOnly); !made)
            return made;
        // A folder that was there before keeps the modes it was made with until tightened here.
        if (Status tightened = platform::MakeFolderOwnerOnly(folder); !tightened)
            return tightened;
    }
    return {};
}

} // namespace morvane
