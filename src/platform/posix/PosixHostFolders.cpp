/*
 * Names a path as the host finally reaches it, resolved through links below its final part or else
 * as given, and lists the host's system folders.
 */
#include "platform/HostFolders.h"
#include "platform/posix/PosixDetail.h"

namespace morvane::platform::detail
{

std::optional<std::string> FinalName(const std::string& absolute, std::size_t finalLength)
{
    return ResolvedLinks(absolute, finalLength).value_or(absolute);
}

std::vector<std::string> HostSystemFolders()
{
    return {"/bin",    "/boot", "/dev", "/etc",  "/lib", "/lib32", "/lib64",
            "/libx32", "/proc", "/run", "/sbin", "/sys", "/usr",   "/var"};
}

} // namespace morvane::platform::detail
