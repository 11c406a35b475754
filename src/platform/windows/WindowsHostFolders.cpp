#include "platform/HostFolders.h"
#include "platform/windows/WindowsDetail.h"

#include <cstdlib>

namespace morvane::platform
{

bool IsInsideFolder(std::string_view hostPath, std::string_view hostFolder)
{
    const auto path = detail::FullHostPath(hostPath);
    const auto folder = detail::FullHostPath(hostFolder);
    return path && folder &&
           (detail::SameHostName(*path, *folder) || detail::IsBelow(*path, *folder));
}

std::vector<std::string> detail::HostSystemFolders()
{
    std::vector<std::string> folders;
    wchar_t windows[MAX_PATH + 1] = {};
    if (const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
        length > 0 && length < MAX_PATH) {
        if (auto folder = FromWide(windows))
            folders.push_back(std::move(*folder));
    }
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "ProgramData"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            folders.emplace_back(value);
    }
    return folders;
}

} // namespace morvane::platform
