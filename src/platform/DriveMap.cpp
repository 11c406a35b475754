#include "platform/DriveMap.h"

#include "platform/Detail.h"

#include <utility>

namespace morvane::platform
{

namespace
{

std::optional<DriveMap>& Installed()
{
    static std::optional<DriveMap> map;
    return map;
}

} // namespace

std::optional<std::string> DriveMap::rootOf(char letter) const
{
    const auto found = m_roots.find(detail::AsciiLower(letter));
    if (found == m_roots.end())
        return std::nullopt;
    return found->second;
}

const DriveMap& Drives()
{
    auto& map = Installed();
    if (!map) {
        auto opened = DriveMap::Open(DriveMap::DefaultPrefix());
        // Without a prefix there are no drives; every drive path then fails to resolve and the
        // file operations report it, which is better than stopping here.
        map = opened ? std::move(*opened) : DriveMap();
    }
    return *map;
}

void UseDrives(DriveMap map)
{
    Installed() = std::move(map);
}

std::optional<std::string> HostPath(std::string_view path)
{
    if (detail::IsHostPath(path))
        return std::string(path);
    return Drives().toHost(path);
}

std::optional<std::string> AsDrivePath(std::string_view path)
{
    if (detail::IsDrivePath(path) && !detail::IsHostPath(path))
        return std::string(path);
    // Anything else is a host path; a relative one (from the command line) is taken from the
    // working folder.
    return Drives().toDrive(path);
}

} // namespace morvane::platform
