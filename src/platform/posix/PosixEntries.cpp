/*
 * Lists host folders entry by entry for a visitor and recognises the pseudo file systems;
 * VisitEntries owns the listing it is given and closes it, so ForEachEntry hands it a freshly
 * opened one.
 */
#include "platform/posix/PosixDetail.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace morvane::platform::detail
{

namespace
{

bool IsRootFolder(const std::string& host)
{
    // Links are followed, so a link to the root counts as the root.
    char* real = realpath(host.c_str(), nullptr);
    if (real == nullptr)
        return false;
    const bool root = std::string_view(real) == "/";
    std::free(real);
    return root;
}

} // namespace

void ForEachEntry(const std::string& hostFolder,
                  const std::function<void(const FolderEntry&)>& visit)
{
    VisitEntries(opendir(hostFolder.c_str()), visit);
}

void VisitEntries(DIR* dir, const std::function<void(const FolderEntry&)>& visit)
{
    // A folder that could not be opened yields no entries.
    if (dir == nullptr)
        return;
    const int fd = dirfd(dir);
    while (const dirent* found = readdir(dir)) {
        const std::string_view name = found->d_name;
        struct stat info {
        };
        // The entry is looked at without following a link, so a link shows as a link; one that
        // vanished since it was listed is skipped.
        if (name == "." || name == ".." ||
            fstatat(fd, found->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        FolderEntry entry;
        entry.name = name;
        entry.kind = KindOf(info.st_mode);
        entry.hidden = name.starts_with('.');
        entry.unnamable = name.find('\\') != std::string_view::npos;
        entry.size = static_cast<std::int64_t>(info.st_size);
        visit(entry);
    }
    closedir(dir);
}

bool MarkedHidden(const std::string&)
{
    return false; // a name that starts with '.' is all that hides a file here
}

bool IsPseudoFileSystem(const std::string& hostFolder, std::string_view name)
{
    // The pseudo file systems are mounted at these folders of the host's root only.
    static constexpr std::array<std::string_view, 4> kPseudo = {"proc", "sys", "dev", "run"};
    return std::find(kPseudo.begin(), kPseudo.end(), name) != kPseudo.end() &&
           IsRootFolder(hostFolder);
}

} // namespace morvane::platform::detail
