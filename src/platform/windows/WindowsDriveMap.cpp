#include "platform/DriveMap.h"
#include "platform/windows/WindowsDetail.h"

#include <cstdlib>
#include <utility>
#include <vector>

// On Windows the drives are the machine's own (GetLogicalDrives) and a drive path is its own
// host path.  A prefix (BRISEL_PREFIX) stands in other drives, as Wine's prefix does on Linux:
// PREFIX\dosdevices\ holds one text file per drive, named by its letter ("c"), whose first line
// is the folder that is that drive's root (absolute, or relative to dosdevices\).  Windows has
// no "c:" file names and lets no ordinary user make symbolic links, hence files.
namespace morvane::platform
{

using detail::AsciiLower;
using detail::AsciiUpper;
using detail::IsDrivePath;
using detail::JoinHost;

namespace
{

std::string EnvText(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    if (std::string home = EnvText("HOME"); !home.empty())
        return home;
    return EnvText("USERPROFILE");
}

bool IsFolder(const std::string& host)
{
    const auto wide = detail::ToWide(host);
    const DWORD attributes = wide ? ::GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// mkdir -p with owner-only folders; 0 or the error of the step that failed.
DWORD CreateFolders(const std::string& host)
{
    if (IsFolder(host))
        return 0;
    const auto slash = host.find_last_of('/');
    if (slash != std::string::npos && slash > 2) {
        if (const DWORD error = CreateFolders(host.substr(0, slash)))
            return error;
    }
    detail::NewFileSecurity security(Access::OwnerOnly);
    const auto wide = detail::ToWide(host);
    if (!wide)
        return ERROR_NO_UNICODE_TRANSLATION;
    if (!::CreateDirectoryW(wide->c_str(), security.get()) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS)
        return ::GetLastError();
    return 0;
}

DWORD WriteTextFile(const std::string& host, const std::string& text)
{
    detail::NewFileSecurity security(Access::OwnerOnly);
    detail::WinHandle file(detail::OpenHost(host, GENERIC_WRITE, 0, CREATE_NEW,
                                            FILE_ATTRIBUTE_NORMAL, security.get()));
    if (!file.ok())
        return ::GetLastError();
    if (const DWORD error = detail::WriteAll(file.get(), text.data(), text.size()))
        return error;
    return ::FlushFileBuffers(file.get()) ? 0 : ::GetLastError();
}

// Builds the default dosdevices\ (c -> ..\drive_c, h -> the home folder, z -> the root of the
// system's drive, as Wine's z: is the whole file system) under a temporary
// name and renames it into place, so that a second process starting at the same moment sees
// either no dosdevices\ or a complete one.
DWORD CreateDefaultDosdevices(const std::string& prefix, const std::string& dosdevices)
{
    if (const DWORD error = CreateFolders(JoinHost(prefix, "drive_c")))
        return error;
    const std::string building =
        JoinHost(prefix, ".dosdevices-" + std::to_string(::GetCurrentProcessId()));
    if (const DWORD error = CreateFolders(building))
        return error;
    std::vector<std::pair<std::string, std::string>> links = {{"c", "..\\drive_c"}};
    if (const std::string home = HomeFolder(); !home.empty())
        links.emplace_back("h", home);
    const std::string system = EnvText("SystemDrive");
    links.emplace_back("z", (IsDrivePath(system) ? system.substr(0, 2) : "C:") + "\\");
    DWORD error = 0;
    for (const auto& [name, target] : links) {
        if (error == 0)
            error = WriteTextFile(JoinHost(building, name), target + "\r\n");
    }
    const auto from = detail::ToWide(building);
    const auto to = detail::ToWide(dosdevices);
    if (error == 0 && (!from || !to || !::MoveFileExW(from->c_str(), to->c_str(), 0)))
        error = from && to ? ::GetLastError() : ERROR_NO_UNICODE_TRANSLATION;
    if (error != 0) {
        for (const auto& link : links) {
            if (const auto wide = detail::ToWide(JoinHost(building, link.first)))
                ::DeleteFileW(wide->c_str());
        }
        if (from)
            ::RemoveDirectoryW(from->c_str());
        // Another process won the race: its dosdevices\ is as good as ours.
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED)
            error = IsFolder(dosdevices) ? 0 : error;
    }
    return error;
}

// The first line of a small text file, without its line end.
std::optional<std::string> FirstLine(const std::string& host)
{
    detail::WinHandle file(detail::OpenHost(host, GENERIC_READ, detail::ShareAll, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL));
    if (!file.ok())
        return std::nullopt;
    char block[1024];
    DWORD got = 0;
    if (!::ReadFile(file.get(), block, sizeof block, &got, nullptr))
        return std::nullopt;
    std::string line(block, got);
    line = line.substr(0, line.find_first_of("\r\n"));
    return line;
}

// The host root that a drive file names; a relative target is taken from dosdevices\.
std::optional<std::string> RootOfTarget(const std::string& dosdevices, const std::string& target)
{
    if (target.empty())
        return std::nullopt;
    const bool absolute =
        IsDrivePath(target) || target.starts_with("\\\\") || target.starts_with("//");
    return detail::FullHostPath(absolute ? target : JoinHost(dosdevices, target));
}

struct Reach {
    char letter = 0;
    std::size_t rootLength = 0;
    std::string rest; // below the root, without its leading '\' (or empty)
};

// The drive whose root is the longest prefix of a full host path, ignoring case as the file
// system does.
std::optional<Reach> Reaching(const std::map<char, std::string>& roots, const std::string& path)
{
    std::optional<Reach> best;
    for (const auto& [letter, root] : roots) {
        if (path.size() < root.size() ||
            !detail::EqualIgnoringAsciiCase(std::string_view(path).substr(0, root.size()), root))
            continue;
        std::string_view rest = std::string_view(path).substr(root.size());
        if (!rest.empty() && rest.front() != '/' && root.back() != '/')
            continue;
        while (!rest.empty() && rest.front() == '/')
            rest.remove_prefix(1);
        if (!best || root.size() > best->rootLength)
            best = Reach{letter, root.size(), std::string(rest)};
    }
    return best;
}

} // namespace

std::string DriveMap::DefaultPrefix()
{
    // Empty: the machine's own drives.
    return EnvText("BRISEL_PREFIX");
}

Result<DriveMap> DriveMap::Open(const std::string& prefix)
{
    DriveMap map;
    if (prefix.empty()) {
        const DWORD drives = ::GetLogicalDrives();
        for (int i = 0; i < 26; ++i) {
            if ((drives & (1u << i)) != 0) {
                const char letter = static_cast<char>('a' + i);
                map.m_roots[letter] = std::string{AsciiUpper(letter), ':', '/'};
            }
        }
        return map;
    }
    const auto absolutePrefix = detail::FullHostPath(prefix);
    if (!absolutePrefix)
        return detail::FileFailure(detail::Cannot("create", prefix), "The path is not valid");
    if (const DWORD error = CreateFolders(*absolutePrefix))
        return detail::FileFailure(detail::Cannot("create", prefix), static_cast<int>(error));
    const std::string dosdevices = JoinHost(*absolutePrefix, "dosdevices");
    if (!IsFolder(dosdevices)) {
        if (const DWORD error = CreateDefaultDosdevices(*absolutePrefix, dosdevices))
            return detail::FileFailure(detail::Cannot("create", dosdevices),
                                       static_cast<int>(error));
    }
    map.m_prefix = *absolutePrefix;
    detail::ForEachFound(
        dosdevices, [&](const WIN32_FIND_DATAW& found, const std::optional<std::string>& name) {
            if (!name || name->size() != 1 || !detail::IsAsciiLetter((*name)[0]) ||
                (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                return;
            const auto target = FirstLine(JoinHost(dosdevices, *name));
            if (!target)
                return;
            if (auto root = RootOfTarget(dosdevices, *target))
                map.m_roots[AsciiLower((*name)[0])] = std::move(*root);
        });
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
    for (const auto component : *components) {
        // A ':' would name a stream of another file, a device name a device, and a trailing dot
        // or blank a name that nothing else can open; a name the code page does not define
        // would be no name at all.
        if (!detail::IsWindowsName(component) || !detail::ToWide(component))
            return std::nullopt;
        host = JoinHost(host, component);
    }
    return host;
}

std::optional<std::string> DriveMap::toDrive(std::string_view hostPath) const
{
    if (hostPath.empty() || hostPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const auto full = detail::FullHostPath(hostPath);
    if (!full)
        return std::nullopt;
    const auto reach = Reaching(m_roots, *full);
    if (!reach)
        return std::nullopt;
    std::string drivePath{AsciiUpper(reach->letter), ':', '\\'};
    for (const char c : reach->rest)
        drivePath += c == '/' ? '\\' : c;
    return drivePath;
}

} // namespace morvane::platform
