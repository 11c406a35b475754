/*
 * Empties the temp folder by deleting each listed file, ignoring whether each deletion succeeded.
 */
#include "folders/TempFolder.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

namespace morvane
{

void EmptyTempFolder()
{
    for (const auto& name : platform::ListFiles(TempFolder))
        (void)platform::DeleteFile(JoinPath(TempFolder, name));
}

} // namespace morvane
