#pragma once

#include "platform/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform
{

// The program speaks in drive paths ("c:\brisel\hard\").  A prefix folder holds dosdevices/, one
// symbolic link per drive ("c:" -> the host folder that is that drive's root), as Wine does.
class DriveMap
{
public:
    // The prefix from BRISEL_PREFIX, else ${XDG_DATA_HOME:-$HOME/.local/share}/brisel.
    static std::string DefaultPrefix();

    // Reads PREFIX/dosdevices; when it is missing, creates it with c: -> ../drive_c (creating
    // PREFIX/drive_c), h: -> the home folder and z: -> /.
    static Result<DriveMap> Open(const std::string& prefix);

    const std::string& prefix() const { return m_prefix; }

    // Lower-case drive letters with their host roots, in letter order.
    const std::map<char, std::string>& drives() const { return m_roots; }
    std::optional<std::string> rootOf(char letter) const;

    // "X:\a\b" -> root(X)/a/b.  Every component is matched exactly first, then ignoring ASCII
    // case; a component that matches nothing keeps the case given.  Refuses relative paths,
    // unknown drives and the components "." and "..".
    std::optional<std::string> toHost(std::string_view drivePath) const;

    // A host path -> "X:\a\b" through the drive whose root is its longest prefix (upper-case
    // letter).  Nothing when no drive reaches it.
    std::optional<std::string> toDrive(std::string_view hostPath) const;

private:
    std::string m_prefix;
    std::map<char, std::string> m_roots; // host roots, absolute, no trailing '/' (but "/" itself)
};

// The process's drive map.  Opened from DefaultPrefix() on first use; start-up code and test
// fixtures may install another.
const DriveMap& Drives();
void UseDrives(DriveMap map);

// Every path the core hands to the platform is either a drive path ("c:\x") or a host path
// ("/x"); this turns either into a host path.
std::optional<std::string> HostPath(std::string_view path);

// A host path as a drive path; a drive path is returned as it stands.
std::optional<std::string> AsDrivePath(std::string_view path);

} // namespace morvane::platform
