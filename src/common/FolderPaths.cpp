#include "common/FolderPaths.h"

namespace morvane
{

std::string EntryFolder(std::string_view entry)
{
    for (std::string_view mark : {EncryptedMark, DecryptedMark}) {
        if (entry.ends_with(mark))
            return std::string(entry.substr(0, entry.size() - mark.size()));
    }
    return std::string(entry);
}

std::string WithTrailingBackslash(std::string_view folder)
{
    std::string path(folder);
    if (!path.ends_with('\\'))
        path += '\\';
    return path;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    return WithTrailingBackslash(folder) + std::string(name);
}

} // namespace morvane
