#include "common/FixedFolders.h"

#include "platform/FileOps.h"

namespace morvane
{

Status EnsureFixedFolders()
{
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath}) {
        if (Status made = platform::CreateFolder(folder, platform::Access::OwnerOnly); !made)
            return made;
    }
    return {};
}

} // namespace morvane
