#include "platform/DrivePath.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"

#include <algorithm>

namespace morvane::platform
{

using detail::AsciiLower;

std::optional<DrivePath> DrivePath::Parse(std::string_view text)
{
    if (!detail::IsDrivePath(text))
        return std::nullopt;
    const auto components = detail::DrivePathComponents(text);
    if (!components)
        return std::nullopt;
    return DrivePath(text[0], {components->begin(), components->end()});
}

std::string DrivePath::text() const
{
    std::string path{m_letter, ':'};
    for (const auto& component : m_components)
        path += "\\" + component;
    return isRoot() ? path + "\\" : path;
}

std::string DrivePath::folderText() const
{
    return isRoot() ? text() : text() + "\\";
}

bool DrivePath::operator==(const DrivePath& other) const
{
    return AsciiLower(m_letter) == AsciiLower(other.m_letter) && m_components == other.m_components;
}

bool NameOneFolder(const DrivePath& a, const DrivePath& b)
{
    if (a == b)
        return true;
    // Only names that differ in letter case can still be one folder; the drive map alone knows
    // whether they are, by what the folders hold, and the host by how it compares names.
    if (AsciiLower(a.letter()) != AsciiLower(b.letter()) ||
        !std::equal(a.components().begin(), a.components().end(), b.components().begin(),
                    b.components().end(), detail::EqualIgnoringAsciiCase))
        return false;
    const auto first = HostPath(a.text());
    const auto second = HostPath(b.text());
    return first && second && detail::SameHostName(*first, *second);
}

} // namespace morvane::platform
