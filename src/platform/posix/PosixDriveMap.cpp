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
#include <vector>

namespace morvane::platform
{

using detail::AsciiLower;
using detail::AsciiUpper;
using detail::IsAsciiLetter;
using detail::IsDrivePath;
using detail::JoinHost;
using detail::NormaliseLexically;

namespace
{

constexpr mode_t kPrivateFolder = 0700;

std::string EnvText(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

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

// mkdir -p with private folders; 0 or the errno of the step that failed.
int CreateFolders(const std::string& path)
{
    struct stat info {
    };
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (const int error = CreateFolders(path.substr(0, slash)); error != 0)
            return error;
    }
    if (mkdir(path.c_str(), kPrivateFolder) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// Builds the default dosdevices/ under a temporary name and renames it into place, so that a
// second process starting at the same moment sees either no dosdevices/ or a complete one.
int CreateDefaultDosdevices(const std::string& prefix, const std::string& dosdevices)
{
    if (mkdir(JoinHost(prefix, "drive_c").c_str(), kPrivateFolder) != 0 && errno != EEXIST)
        return errno;
    std::string building = JoinHost(prefix, ".dosdevices-XXXXXX");
    if (mkdtemp(building.data()) == nullptr) // mode 0700
        return errno;
    const std::pair<const char*, std::string> links[] = {
        {"c:", "../drive_c"}, {"h:", HomeFolder()}, {"z:", "/"}};
    int error = 0;
    for (const auto& [name, target] : links) {
        if (symlink(target.c_str(), JoinHost(building, name).c_str()) != 0) {
            error = errno;
            break;
        }
    }
    if (error == 0 && rename(building.c_str(), dosdevices.c_str()) != 0)
        error = errno;
    if (error != 0) {
        for (const auto& link : links)
            unlink(JoinHost(building, link.first).c_str());
        rmdir(building.c_str());
        // Another process won the race: its dosdevices/ is as good as ours.
        if (error == EEXIST || error == ENOTEMPTY)
            error = 0;
    }
    return error;
}

// The absolute root a link in dosdevices/ stands for.  A target that does not exist (yet) is
// kept, normalised, so that the drive shows as having no root rather than vanishing.
std::string RootOfLink(const std::string& dosdevices, const std::string& target)
{
    const std::string absolute = target.starts_with('/') ? target : JoinHost(dosdevices, target);
    if (auto real = RealPath(absolute))
        return *real;
    return NormaliseLexically(absolute);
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

// The name in `folder` that stands for `component`: itself when it exists, else the first in
// listing order among those equal ignoring ASCII case.
std::optional<std::string> MatchComponent(const std::string& folder, std::string_view component)
{
    std::string exact(component);
    struct stat info {
    };
    if (lstat(JoinHost(folder, exact).c_str(), &info) == 0)
        return exact;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !detail::EqualIgnoringAsciiCase(name, component))
            continue;
        if (!best || ListingOrder(name, *best))
            best = std::string(name);
    }
    closedir(dir);
    return best;
}

// The drive whose root is the longest prefix of a normalised absolute path (the roots that are
// prefixes of one path are nested, so the longest is the most specific); the lowest letter wins
// a tie.
struct Reach {
    char letter = 0;
    std::size_t rootLength = 0;
    std::string rest; // the path below the root, from its '/' on (or empty)
};

std::optional<Reach> Reaching(const std::map<char, std::string>& roots, const std::string& path)
{
    std::optional<Reach> best;
    for (const auto& [letter, root] : roots) {
        std::string_view rest;
        if (root == "/") {
            rest = std::string_view(path).substr(1);
        } else if (path == root) {
            rest = {};
        } else if (path.starts_with(root) && path[root.size()] == '/') {
            rest = std::string_view(path).substr(root.size() + 1);
        } else {
            continue;
        }
        if (!best || root.size() > best->rootLength)
            best = Reach{letter, root.size(), std::string(rest)};
    }
    return best;
}

// True when `inner` is a folder strictly below `outer`.
bool IsInside(const std::string& inner, const std::string& outer)
{
    if (outer == "/")
        return inner != "/";
    return inner.size() > outer.size() && inner.starts_with(outer) && inner[outer.size()] == '/';
}

std::optional<std::string> DrivePathOf(const Reach& reach)
{
    if (reach.rest.find('\\') != std::string::npos)
        return std::nullopt; // no drive path can name such a file
    std::string drivePath{AsciiUpper(reach.letter), ':', '\\'};
    for (const char c : reach.rest)
        drivePath += c == '/' ? '\\' : c;
    return drivePath;
}

// The real path of the longest part of `path` that exists, with the rest appended: a file
// about to be created in a folder reached through a symbolic link.
std::optional<std::string> RealPathOfParents(const std::string& path)
{
    std::string existing = path;
    std::string rest;
    while (true) {
        if (auto real = RealPath(existing)) {
            return rest.empty() ? *real : JoinHost(*real, rest);
        }
        const auto slash = existing.find_last_of('/');
        if (slash == std::string::npos || existing == "/")
            return std::nullopt;
        const std::string tail = existing.substr(slash + 1);
        rest = rest.empty() ? tail : tail + '/' + rest;
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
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

Result<DriveMap> DriveMap::Open(const std::string& prefix)
{
    const std::string absolutePrefix = NormaliseLexically(prefix);
    if (const int error = CreateFolders(absolutePrefix); error != 0)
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
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != 2 || !IsAsciiLetter(name[0]) || name[1] != ':')
            continue;
        const std::string link = JoinHost(dosdevices, name);
        if (lstat(link.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            continue;
        const auto target = ReadLink(link);
        if (!target)
            continue;
        const char letter = AsciiLower(name[0]);
        // Wine names the links in lower case; that spelling wins over an upper-case twin.
        if (map.m_roots.contains(letter) && name[0] != letter)
            continue;
        map.m_roots[letter] = RootOfLink(dosdevices, *target);
    }
    closedir(dir);
    return map;
}

std::optional<std::string> DriveMap::toHost(std::string_view drivePath) const
{
    const auto components = detail::DrivePathComponents(drivePath);
    if (!components)
        return std::nullopt;
    auto root = rootOf(drivePath[0]);
    if (!root)
        return std::nullopt;

    std::string host = std::move(*root);
    bool matching = true;
    for (const auto component : *components) {
        std::optional<std::string> name;
        if (matching)
            name = MatchComponent(host, component);
        if (!name) {
            // Nothing below a missing folder can exist: the rest is kept as given.
            matching = false;
            name = std::string(component);
        }
        host = JoinHost(host, *name);
    }
    return host;
}

std::optional<std::string> DriveMap::toDrive(std::string_view hostPath) const
{
    if (hostPath.empty() || hostPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string lexical = NormaliseLexically(hostPath);
    auto byName = Reaching(m_roots, lexical);
    // The roots are real paths; a path reached through a symbolic link (a linked temp folder,
    // a home under a linked /home) may lie in a drive that the spelling given does not show.
    // The drive of the real path wins when it lies inside the drive of the spelling, which
    // then reaches the file only through its general root.
    if (const auto real = RealPathOfParents(lexical); real && *real != lexical) {
        auto byTarget = Reaching(m_roots, *real);
        if (byTarget &&
            (!byName || IsInside(m_roots.at(byTarget->letter), m_roots.at(byName->letter))))
            byName = std::move(byTarget);
    }
    if (!byName)
        return std::nullopt;
    return DrivePathOf(*byName);
}

} // namespace morvane::platform
