#include "selection/VerifyPath.h"

#include "platform/DriveMap.h"
#include "platform/FolderListing.h"

#include <array>
#include <filesystem>

namespace morvane
{

namespace
{

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

std::filesystem::path Canonical(const std::string& hostPath)
{
    std::error_code error;
    auto path = std::filesystem::weakly_canonical(hostPath, error);
    return error ? std::filesystem::path(hostPath).lexically_normal() : path;
}

// The host's own folders, the program's folder and the prefix's bookkeeping are refused under
// whatever drive reaches them; the drives kept inside the prefix (drive_c) are not.
bool IsProtectedHostFolder(const std::string& drivePath)
{
    const auto host = platform::HostPath(drivePath);
    if (!host)
        return false;
    const auto path = Canonical(*host);
    static constexpr std::array systemFolders = {"/bin",   "/boot",  "/dev",    "/etc",  "/lib",
                                                 "/lib32", "/lib64", "/libx32", "/proc", "/run",
                                                 "/sbin",  "/sys",   "/usr",    "/var"};
    for (const char* folder : systemFolders) {
        if (IsUnder(path, folder))
            return true;
    }
    if (const auto app = platform::HostPath("c:\\brisel"); app && IsUnder(path, Canonical(*app)))
        return true;
    const auto prefix = Canonical(platform::Drives().prefix());
    if (!IsUnder(path, prefix))
        return false;
    for (const auto& [letter, root] : platform::Drives().drives()) {
        const auto drive = Canonical(root);
        if (IsUnder(drive, prefix) && drive != prefix && IsUnder(path, drive))
            return false;
    }
    return true;
}

} // namespace

bool HasWindowsFolder()
{
    return !platform::ListFiles("c:\\windows").empty();
}

bool VerifyPath(std::string& path, bool hasWindowsFolder)
{
    path = Lower(std::move(path));
    if (path == "c:\\" || Contains(path, "c:\\brisel"))
        return false;
    const char* windows = hasWindowsFolder ? "c:\\windows" : "c:\\winnt";
    if (Contains(path, windows) &&
        !(Contains(path, "my ") || (Contains(path, "my") && Contains(path, "~")) ||
          Contains(path, "personal")))
        return false;
    return !IsProtectedHostFolder(path);
}

} // namespace morvane
