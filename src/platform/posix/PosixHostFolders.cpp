#include "platform/DriveMap.h"
#include "platform/HostFolders.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace morvane::platform
{

namespace
{

bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

std::filesystem::path Canonical(std::string_view hostPath)
{
    std::error_code error;
    auto path = std::filesystem::weakly_canonical(hostPath, error);
    return error ? std::filesystem::path(hostPath).lexically_normal() : path;
}

} // namespace

bool IsInsideFolder(std::string_view hostPath, std::string_view hostFolder)
{
    return IsUnder(Canonical(hostPath), Canonical(hostFolder));
}

bool IsProtectedHostFolder(std::string_view hostPath)
{
    const auto path = Canonical(hostPath);
    static constexpr std::array systemFolders = {"/bin",   "/boot",  "/dev",    "/etc",  "/lib",
                                                 "/lib32", "/lib64", "/libx32", "/proc", "/run",
                                                 "/sbin",  "/sys",   "/usr",    "/var"};
    for (const char* folder : systemFolders) {
        if (IsUnder(path, folder))
            return true;
    }
    const auto prefix = Canonical(Drives().prefix());
    if (!IsUnder(path, prefix))
        return false;
    for (const auto& [letter, root] : Drives().drives()) {
        const auto drive = Canonical(root);
        if (IsUnder(drive, prefix) && drive != prefix && IsUnder(path, drive))
            return false;
    }
    return true;
}

} // namespace morvane::platform
