/*
 * Reports whether a data file exists and holds at least one byte, deleting any zero-length file it
 * finds.
 */
#include "common/FileHasData.h"

#include "platform/FileOps.h"

namespace morvane
{

bool FileHasData(std::string_view path)
{
    const auto length = platform::FileLength(path);
    if (!length)
        return false;
    if (*length == 0) {
        (void)platform::DeleteFile(path);
        return false;
    }
    return true;
}

} // namespace morvane
