#include "platform/OpenFolder.h"

#include "platform/Detail.h"

namespace morvane::platform
{

std::string OpenFolder::shown(std::string_view name) const
{
    std::string path = m_path;
    const char separator = detail::IsHostPath(path) ? detail::HostSeparator : '\\';
    if (!path.ends_with(separator))
        path += separator;
    return path + std::string(name);
}

} // namespace morvane::platform
