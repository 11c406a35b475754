/*
 * Resolves drive paths and host paths to the host's final names and tests containment on those, so
 * two spellings of one folder compare equal. Folders that last the whole process are resolved once
 * and cached under a mutex, and FinalSystemFolders is built from that cache on first use.
 * IsProtectedHostFolder checks the host's own folders first, then the prefix minus the drives kept
 * inside it.
 */
#include "platform/HostFolders.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"

#include <map>
#include <mutex>
#include <vector>

namespace morvane::platform
{

namespace
{

std::optional<std::string> FinalHostName(std::string_view hostPath)
{
    const auto absolute = detail::AbsoluteHostPath(hostPath);
    // 0: no part of the path is known to be final, so all of it is resolved.
    return absolute ? detail::FinalName(*absolute, 0) : std::nullopt;
}

// The folders that stand for the process's life -- the host's own, the prefix, the drives' roots
// -- asked once each for their final names, as the drive map asks each drive once.
const std::string& StandingFinalName(const std::string& hostPath)
{
    static std::mutex guard;
    static std::map<std::string, std::string> names;
    const std::lock_guard lock(guard);
    // A path that cannot be resolved is cached as given. Map nodes never move, so the returned
    // reference stays valid after the lock is released.
    auto [name, added] = names.try_emplace(hostPath);
    if (added)
        name->second = FinalHostName(hostPath).value_or(hostPath);
    return name->second;
}

const std::vector<std::string>& FinalSystemFolders()
{
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> finals;
        for (const auto& folder : detail::HostSystemFolders())
            finals.push_back(StandingFinalName(folder));
        return finals;
    }();
    return folders;
}

bool IsSameOrBelow(std::string_view finalPath, std::string_view finalFolder)
{
    return detail::SameHostName(finalPath, finalFolder) || detail::IsBelow(finalPath, finalFolder);
}

} // namespace

std::optional<std::string> FinalPath(std::string_view path)
{
    if (detail::IsHostPath(path))
        return FinalHostName(path);
    const auto host = Drives().toHost(path);
    // path[0] is read only when toHost succeeded; a drive with no root gives nothing.
    const auto root = host ? Drives().rootOf(path[0]) : std::nullopt;
    // toHost spells the path on from the root, which is final already.
    return root ? detail::FinalName(*host, root->size()) : std::nullopt;
}

bool IsInsideFolder(std::string_view path, std::string_view folder)
{
    const auto finalFolder = FinalPath(folder);
    return finalFolder && IsInsideFinalFolder(path, *finalFolder);
}

bool IsInsideFinalFolder(std::string_view path, std::string_view finalFolder)
{
    const auto finalPath = FinalPath(path);
    return finalPath && IsSameOrBelow(*finalPath, finalFolder);
}

bool HostNamesFoldCase()
{
    return detail::NamesFoldCase;
}

bool IsProtectedHostFolder(std::string_view path)
{
    const auto final = FinalPath(path);
    if (!final)
        return false;
    for (const auto& folder : FinalSystemFolders()) {
        if (IsSameOrBelow(*final, folder))
            return true;
    }
    if (Drives().prefix().empty())
        return false;
    const std::string& prefix = StandingFinalName(Drives().prefix());
    if (!IsSameOrBelow(*final, prefix))
        return false;
    for (const auto& [letter, entryRoot] : Drives().drives()) {
        const std::string& root = StandingFinalName(entryRoot);
        // A drive whose root lies strictly below the prefix exempts its contents. With prefix /p
        // and root /p/drive_c, /p/drive_c/x is not protected while /p/x is.
        if (IsSameOrBelow(root, prefix) && !IsSameOrBelow(prefix, root) &&
            IsSameOrBelow(*final, root))
            return false;
    }
    return true;
}

} // namespace morvane::platform
