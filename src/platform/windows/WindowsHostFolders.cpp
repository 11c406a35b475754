#include "platform/HostFolders.h"
#include "platform/windows/WindowsDetail.h"

#include <cstdlib>
#include <knownfolders.h>
#include <shlobj.h>

namespace morvane::platform
{

namespace
{

// A folder the system knows, as a host path, whether it exists yet or not; nothing when the
// system has none.
std::optional<std::string> KnownFolder(const KNOWNFOLDERID& id)
{
    wchar_t* path = nullptr;
    std::optional<std::string> folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        folder = detail::FromWide(path);
    ::CoTaskMemFree(path);
    return folder;
}

} // namespace

// The system's final name: an 8.3 short name (C:/PROGRA~3) or a junction leads to the folder it
// stands for.  A drive's root is asked again with the rest: one question either way.
std::optional<std::string> detail::FinalName(const std::string& absolute, std::size_t)
{
    return FinalHostPath(absolute);
}

std::vector<std::string> detail::HostSystemFolders()
{
    std::vector<std::string> folders;
    wchar_t windows[MAX_PATH + 1] = {};
    if (const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
        length > 0 && length < MAX_PATH) {
        if (auto folder = FromWide(windows))
            folders.push_back(std::move(*folder));
    }
    for (const char* name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "ProgramData"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            folders.emplace_back(value);
    }
    // What stands in the Startup folders runs when a user logs on.
    for (const auto& id : {FOLDERID_Startup, FOLDERID_CommonStartup}) {
        if (auto folder = KnownFolder(id))
            folders.push_back(std::move(*folder));
    }
    return folders;
}

} // namespace morvane::platform
