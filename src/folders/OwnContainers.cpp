#include "folders/OwnContainers.h"

#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "folders/PathsFile.h"
#include "platform/FileOps.h"

namespace morvane
{

OwnContainers::OwnContainers(std::string_view backupPath)
{
    // A link or anything but a plain file in the backup folder is not listed, so it vouches for
    // nothing.
    std::map<std::string, std::int64_t> lengths;
    for (auto& copy : platform::ListFilesWithSizes(backupPath))
        lengths.emplace(std::move(copy.name), copy.size);
    for (const auto& record : ReadPathsFile(backupPath)) {
        std::string name = TrimmedField(record.name);
        const auto copy = lengths.find(name);
        if (!IsContainerName(name) || copy == lengths.end())
            continue;
        m_copies.emplace(std::move(name),
                         Copy{WithTrailingBackslash(TrimmedField(record.folder)), copy->second});
    }
}

std::optional<std::string> OwnContainers::in(std::string_view folder,
                                             const std::vector<platform::ListedFile>& files) const
{
    const std::string withBackslash = WithTrailingBackslash(folder);
    for (const auto& file : files) {
        const auto [first, last] = m_copies.equal_range(file.name);
        for (auto copy = first; copy != last; ++copy) {
            // The list may spell the folder otherwise than it was recorded (case, a link).
            if (copy->second.length == file.size &&
                (copy->second.folder == withBackslash ||
                 platform::SameFolder(copy->second.folder, withBackslash)))
                return file.name;
        }
    }
    return std::nullopt;
}

bool OwnContainers::heldBy(std::string_view folder) const
{
    return !m_copies.empty() && in(folder, platform::ListFilesWithSizes(folder)).has_value();
}

} // namespace morvane
