/*
 * Indexes a folder's names once, so a name can be matched exactly or ignoring ASCII case without
 * reading the folder again.
 */
#include "platform/FolderNames.h"

#include "platform/FolderListing.h"

namespace morvane::platform
{
std::string FolderNames::FoldedCase(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

FolderNames::FolderNames(const std::vector<Entry>& entries)
{
    for (const auto& entry : entries) {
        m_folder[entry.name] = entry.folder;
        // Among names equal ignoring case, the one first in ListingOrder is kept: "README" wins
        // over "Readme" since 'E' (69) sorts below 'e' (101).
        auto [first, added] = m_byFolded.try_emplace(FoldedCase(entry.name), entry.name);
        if (!added && ListingOrder(entry.name, first->second))
            first->second = entry.name;
    }
}

std::optional<std::string> FolderNames::match(std::string_view name) const
{
    if (contains(name))
        return std::string(name);
    const auto found = m_byFolded.find(FoldedCase(name));
    if (found == m_byFolded.end())
        return std::nullopt;
    return found->second;
}

bool FolderNames::isFolder(std::string_view name) const
{
    const auto found = m_folder.find(std::string(name));
    return found != m_folder.end() && found->second;
}

} // namespace morvane::platform
