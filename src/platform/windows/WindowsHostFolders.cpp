#include "platform/DriveMap.h"
#include "platform/HostFolders.h"
#include "platform/windows/WindowsDetail.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace morvane::platform
{

namespace
{

std::optional<std::string> Full(std::string_view path)
{
    return detail::FullHostPath(path);
}

} // namespace

bool IsInsideFolder(std::string_view hostPath, std::string_view hostFolder)
{
    const auto path = Full(hostPath);
    const auto folder = Full(hostFolder);
    if (!path || !folder || path->size() < folder->size() ||
        !detail::EqualIgnoringAsciiCase(std::string_view(*path).substr(0, folder->size()), *folder))
        return false;
    return path->size() == folder->size() || (*path)[folder->size()] == '/' ||
           folder->back() == '/';
}

bool IsProtectedHostFolder(std::string_view hostPath)
{
    std::vector<std::string> systemFolders;
    wchar_t windows[MAX_PATH + 1] = {};
    if (const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
        length > 0 && length < MAX_PATH) {
        if (auto folder = detail::FromWide(windows))
            systemFolders.push_back(std::move(*folder));
    }
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "ProgramData"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            systemFolders.emplace_back(value);
    }
    for (const auto& folder : systemFolders) {
        if (IsInsideFolder(hostPath, folder))
            return true;
    }
    const std::string& prefix = Drives().prefix();
    if (prefix.empty() || !IsInsideFolder(hostPath, prefix))
        return false;
    for (const auto& [letter, root] : Drives().drives()) {
        if (IsInsideFolder(root, prefix) && !IsInsideFolder(prefix, root) &&
            IsInsideFolder(hostPath, root))
            return false;
    }
    return true;
}

} // namespace morvane::platform
