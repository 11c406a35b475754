#include "platform/HostFolders.h"
#include "platform/posix/PosixDetail.h"

#include <algorithm>
#include <filesystem>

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

std::vector<std::string> detail::HostSystemFolders()
{
    return {"/bin",    "/boot", "/dev", "/etc",  "/lib", "/lib32", "/lib64",
            "/libx32", "/proc", "/run", "/sbin", "/sys", "/usr",   "/var"};
}

} // namespace morvane::platform
