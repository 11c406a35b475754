#include "platform/DriveMap.h"
#include "platform/FolderListing.h"
#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The drives of a prefix on Linux: symbolic links in dosdevices/, as Wine makes them.
namespace morvane::platform
{

using detail::EnvText;
using detail::JoinHost;
using detail::NormaliseLexically;

namespace
{

std::string HomeFolder()
{
    std::string home = EnvText("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

std::optional<std::string> RealPath(const std::string& path)
{
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return std::nullopt;
    std::string result(real);
    std::free(real);
    return result;
}

// Builds the default dosdevices/, each drive with its label file, under a temporary name and
// renames it into place, so that a second process starting at the same moment sees either no
// dosdevices/ or a complete one.
int CreateDefaultDosdevices(const std::string& prefix, const std::string& dosdevices)
{
    if (const int error = detail::MakeFolder(JoinHost(prefix, "drive_c"), Access::OwnerOnly))
        return error;
    std::string building = JoinHost(prefix, ".dosdevices-XXXXXX");
    if (mkdtemp(building.data()) == nullptr) // mode 0700
        return errno;
    const std::pair<const char*, std::string> links[] = {
        {"c:", "../drive_c"}, {"h:", HomeFolder()}, {"z:", "/"}};
    int error = 0;
    for (const auto& [name, target] : links) {
        error = symlink(target.c_str(), JoinHost(building, name).c_str()) != 0
                    ? errno
                    : detail::WriteDefaultLabel(building, name[0]);
        if (error != 0)
            break;
    }
    if (error == 0 && rename(building.c_str(), dosdevices.c_str()) != 0)
        error = errno;
    if (error != 0) {
        for (const auto& link : links) {
            unlink(JoinHost(building, link.first).c_str());
            unlink(JoinHost(building, detail::LabelFileName(link.first[0])).c_str());
        }
        rmdir(building.c_str());
        // Another process won the race: its dosdevices/ is as good as ours.
        if (error == EEXIST || error == ENOTEMPTY)
            error = 0;
    }
    return error;
}

std::optional<std::string> ReadLink(const std::string& path)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

} // namespace

std::string DriveMap::DefaultPrefix()
{
    if (std::string prefix = EnvText("BRISEL_PREFIX"); !prefix.empty())
        return prefix;
    std::string data = EnvText("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored.
    if (data.empty() || data.front() != '/')
        data = JoinHost(HomeFolder(), ".local/share");
    return JoinHost(data, "brisel");
}

Result<DriveMap> DriveMap::Open(const std::string& prefix, DriveResolution resolution)
{
    const std::string absolutePrefix = NormaliseLexically(prefix);
    if (const int error = detail::CreateFolders(absolutePrefix, Access::OwnerOnly))
        return detail::FileFailure(detail::Cannot("create", prefix), error);

    const std::string dosdevices = JoinHost(absolutePrefix, "dosdevices");
    struct stat info {
    };
    if (lstat(dosdevices.c_str(), &info) != 0) {
        if (const int error = CreateDefaultDosdevices(absolutePrefix, dosdevices); error != 0)
            return detail::FileFailure(detail::Cannot("create", dosdevices), error);
    }

    DIR* dir = opendir(dosdevices.c_str());
    if (dir == nullptr)
        return detail::FileFailure(detail::Cannot("read", dosdevices), errno);
    DriveMap map;
    map.m_prefix = absolutePrefix;
    map.answerWith(std::move(resolution));
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != 2 || !detail::IsAsciiLetter(name[0]) || name[1] != ':')
            continue;
        const std::string link = JoinHost(dosdevices, name);
        if (lstat(link.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            continue;
        const auto target = ReadLink(link);
        if (!target)
            continue;
        const char letter = detail::AsciiLower(name[0]);
        // Wine names the links in lower case; that spelling wins over an upper-case twin.
        if (map.m_entries.contains(letter) && name[0] != letter)
            continue;
        map.m_entries[letter] = target->starts_with('/') ? *target : JoinHost(dosdevices, *target);
    }
    closedir(dir);
    return map;
}

namespace detail
{

// A target that does not exist (yet) is kept, normalised, so that the drive shows as having no
// root rather than vanishing.
std::string RootOfDriveEntry(const std::string& entry)
{
    if (auto real = RealPath(entry))
        return *real;
    return NormaliseLexically(entry);
}

std::optional<std::string> SpellingIn(const std::string& hostFolder, std::string_view component)
{
    std::string exact(component);
    struct stat info {
    };
    if (lstat(JoinHost(hostFolder, exact).c_str(), &info) == 0)
        return exact;
    DIR* dir = opendir(hostFolder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !EqualIgnoringAsciiCase(name, component))
            continue;
        if (!best || ListingOrder(name, *best))
            best = std::string(name);
    }
    closedir(dir);
    return best;
}

// The real path of the longest part of the path that exists, with the rest appended: a file
// about to be created in a folder reached through a symbolic link.  Below a final part, a link can
// only be one of the components after it: each is looked at once, and the links are resolved in
// full only when one of them is a link.  Below a missing entry there is none.
std::optional<std::string> ResolvedLinks(const std::string& absolute, std::size_t finalLength)
{
    for (std::size_t end = finalLength; finalLength > 0 && end < absolute.size();) {
        std::size_t next = absolute.find('/', end + 1);
        if (next == std::string::npos)
            next = absolute.size();
        struct stat info {
        };
        if (lstat(absolute.substr(0, next).c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return std::nullopt;
            break;
        }
        if (S_ISLNK(info.st_mode))
            break;
        if (next == absolute.size())
            return std::nullopt;
        end = next;
    }
    if (finalLength > 0 && finalLength >= absolute.size())
        return std::nullopt;
    std::string existing = absolute;
    std::string rest;
    while (true) {
        if (auto real = RealPath(existing)) {
            std::string resolved = rest.empty() ? *real : JoinHost(*real, rest);
            if (resolved == absolute)
                return std::nullopt;
            return resolved;
        }
        const auto slash = existing.find_last_of('/');
        if (slash == std::string::npos || existing == "/")
            return std::nullopt;
        const std::string tail = existing.substr(slash + 1);
        rest = rest.empty() ? tail : tail + '/' + rest;
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
}

} // namespace detail

} // namespace morvane::platform
