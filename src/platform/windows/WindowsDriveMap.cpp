#include "platform/DriveMap.h"
#include "platform/windows/WindowsDetail.h"

#include <utility>
#include <vector>

// The drives on Windows: the machine's own (GetLogicalDrives), or a prefix's drive files.
namespace morvane::platform
{

using detail::EnvText;
using detail::JoinHost;

namespace
{

std::string HomeFolder()
{
    if (std::string home = EnvText("HOME"); !home.empty())
        return home;
    return EnvText("USERPROFILE");
}

bool IsFolder(const std::string& host)
{
    const auto info = detail::LookAt(host, detail::Links::Followed);
    return info && info->kind == detail::EntryKind::Folder;
}

DWORD WriteTextFile(const std::string& host, const std::string& text)
{
    detail::NewFileSecurity security(Access::OwnerOnly);
    if (security.error() != 0)
        return static_cast<DWORD>(security.error());
    NativeHandle handle = NoHandle;
    if (const int error = detail::Opened(detail::OpenHost(host, GENERIC_WRITE, 0, CREATE_NEW,
                                                          FILE_ATTRIBUTE_NORMAL, security.get()),
                                         handle))
        return static_cast<DWORD>(error);
    const detail::HeldHandle file(handle);
    if (const int error = detail::WriteAll(handle, text.data(), text.size()))
        return static_cast<DWORD>(error);
    return static_cast<DWORD>(detail::FlushFile(handle));
}

// Builds the default dosdevices\ (c -> ..\drive_c, h -> the home folder, z -> the root of the
// system's drive, as Wine's z: is the whole file system), each drive with its label file, under a
// temporary name and renames it into place, so that a second process starting at the same moment
// sees either no dosdevices\ or a complete one.
DWORD CreateDefaultDosdevices(const std::string& prefix, const std::string& dosdevices)
{
    if (const int error = detail::MakeFolder(JoinHost(prefix, "drive_c"), Access::OwnerOnly))
        return static_cast<DWORD>(error);
    const std::string building =
        JoinHost(prefix, ".dosdevices-" + std::to_string(::GetCurrentProcessId()));
    if (const int error = detail::MakeFolder(building, Access::OwnerOnly))
        return static_cast<DWORD>(error);
    std::vector<std::pair<std::string, std::string>> links = {{"c", "..\\drive_c"}};
    if (const std::string home = HomeFolder(); !home.empty())
        links.emplace_back("h", home);
    const std::string system = EnvText("SystemDrive");
    links.emplace_back("z", (detail::IsDrivePath(system) ? system.substr(0, 2) : "C:") + "\\");
    DWORD error = 0;
    for (const auto& [name, target] : links) {
        if (error == 0)
            error = WriteTextFile(JoinHost(building, name), target + "\r\n");
        if (error == 0)
            error = static_cast<DWORD>(detail::WriteDefaultLabel(building, name[0]));
    }
    const auto from = detail::ToWide(building);
    const auto to = detail::ToWide(dosdevices);
    if (error == 0 && (!from || !to || !::MoveFileExW(from->c_str(), to->c_str(), 0)))
        error = from && to ? ::GetLastError() : ERROR_NO_UNICODE_TRANSLATION;
    if (error != 0) {
        for (const auto& link : links) {
            (void)detail::RemoveHost(JoinHost(building, link.first));
            (void)detail::RemoveHost(JoinHost(building, detail::LabelFileName(link.first[0])));
        }
        if (from)
            ::RemoveDirectoryW(from->c_str());
        // Another process won the race: its dosdevices\ is as good as ours.
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED)
            error = IsFolder(dosdevices) ? 0 : error;
    }
    return error;
}

// The host root that a drive file names; a relative target is taken from dosdevices\.
std::optional<std::string> RootOfTarget(const std::string& dosdevices, const std::string& target)
{
    if (target.empty())
        return std::nullopt;
    const bool absolute =
        detail::IsDrivePath(target) || target.starts_with("\\\\") || target.starts_with("//");
    return detail::FullHostPath(absolute ? target : JoinHost(dosdevices, target));
}

} // namespace

std::string DriveMap::DefaultPrefix()
{
    // Empty: the machine's own drives.
    return EnvText("BRISEL_PREFIX");
}

Result<DriveMap> DriveMap::Open(const std::string& prefix, DriveResolution resolution)
{
    DriveMap map;
    map.answerWith(std::move(resolution));
    if (prefix.empty()) {
        const DWORD drives = ::GetLogicalDrives();
        for (int i = 0; i < 26; ++i) {
            if ((drives & (1u << i)) != 0) {
                const char letter = static_cast<char>('a' + i);
                map.m_entries[letter] = std::string{detail::AsciiUpper(letter), ':', '/'};
            }
        }
        return map;
    }
    const auto absolutePrefix = detail::FullHostPath(prefix);
    if (!absolutePrefix)
        return detail::FileFailure(detail::Cannot("create", prefix), "The path is not valid");
    if (const int error = detail::CreateFolders(*absolutePrefix, Access::OwnerOnly))
        return detail::FileFailure(detail::Cannot("create", prefix), error);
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
            const auto target = detail::ReadFirstLine(JoinHost(dosdevices, *name));
            if (!target)
                return;
            if (auto root = RootOfTarget(dosdevices, *target))
                map.m_entries[detail::AsciiLower((*name)[0])] = std::move(*root);
        });
    return map;
}

namespace detail
{

std::string RootOfDriveEntry(const std::string& entry)
{
    return entry; // taken as spelled, like every path here
}

std::optional<std::string> SpellingIn(const std::string&, std::string_view component)
{
    // The file system matches names ignoring case itself: any spelling is the one.
    return std::string(component);
}

std::optional<std::string> ResolvedLinks(const std::string&, std::size_t)
{
    return std::nullopt; // roots and paths are compared as spelled
}

} // namespace detail

} // namespace morvane::platform
