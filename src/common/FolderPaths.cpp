/*
 * Small helpers that build drive paths with backslashes and compare them through the host's folder
 * test.
 */
#include "common/FolderPaths.h"

#include "platform/HostFolders.h"

namespace morvane
{

std::string WithTrailingBackslash(std::string_view folder)
{
    std::string path(folder);
    // An empty folder yields "\".
    if (!path.ends_with('\\'))
        path += '\\';
    return path;
}

std::string WithoutTrailingBackslash(std::string_view folder)
{
    std::string path(folder);
    // The size test keeps a drive root whole: "d:\data\\" trims to "d:\data", while "c:\" stays as
    // it is with its three characters.
    while (path.size() > 3 && path.ends_with('\\'))
        path.pop_back();
    return path;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    return WithTrailingBackslash(folder) + std::string(name);
}

bool IsSameOrInside(std::string_view path, std::string_view folder)
{
    return platform::IsInsideFolder(path, folder);
}

} // namespace morvane
