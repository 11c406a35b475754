#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvane::platform
{

// The names a folder holds, read once, so that a name can be matched the way the drive map
// matches a path component (the name itself when it is there, else the first in listing order
// among the names equal to it ignoring ASCII case) without reading the folder again for every
// name: a container of many files is split in time that grows with its files, not with their
// square.
class FolderNames
{
public:
    struct Entry {
        std::string name;
        bool folder = false; // a folder, or a link to one
    };
    explicit FolderNames(const std::vector<Entry>& entries);

    // The name in the folder that stands for `name`; nothing when none does.
    std::optional<std::string> match(std::string_view name) const;
    bool contains(std::string_view name) const { return m_folder.count(std::string(name)) != 0; }
    bool isFolder(std::string_view name) const;

    // A name with its ASCII letters in lower case: what matching ignoring case compares.
    static std::string FoldedCase(std::string_view name);

private:
    std::unordered_map<std::string, bool> m_folder;          // every name: whether a folder
    std::unordered_map<std::string, std::string> m_byFolded; // lower case: the first name
};

} // namespace morvane::platform
