#include "platform/HostFolders.h"

#include "platform/DriveMap.h"
#include "platform/HostCalls.h"

namespace morvane::platform
{

bool HostNamesFoldCase()
{
    return detail::NamesFoldCase;
}

bool IsProtectedHostFolder(std::string_view hostPath)
{
    for (const auto& folder : detail::HostSystemFolders()) {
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
