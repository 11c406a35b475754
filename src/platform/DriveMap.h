#pragma once

#include "platform/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform
{

// The program speaks in drive paths ("c:\brisel\hard\"), which the drive map turns into the
// host's paths.  A prefix folder holds dosdevices/, one entry per drive that names the host folder
// that is that drive's root, as Wine's prefix does; each backend's header tells how its host
// writes the entries, and which drives there are without a prefix.
class DriveMap
{
public:
    // The prefix from BRISEL_PREFIX, else the host's own default.
    static std::string DefaultPrefix();

    // Reads PREFIX/dosdevices; when it is missing, creates it with the default drives: c: ->
    // PREFIX/drive_c (created too), h: -> the home folder and z: -> the root of the host's file
    // system.
    static Result<DriveMap> Open(const std::string& prefix);

    const std::string& prefix() const { return m_prefix; }

    // Lower-case drive letters with their host roots, in letter order.
    const std::map<char, std::string>& drives() const { return m_roots; }
    std::optional<std::string> rootOf(char letter) const;

    // "X:\a\b" -> root(X)/a/b.  Every component is matched exactly first, then ignoring ASCII
    // case (as the file system does, where it ignores case itself); a component that matches
    // nothing keeps the case given.  Refuses relative paths, unknown drives, the components "."
    // and "..", and components that can name no file of the host.
    std::optional<std::string> toHost(std::string_view drivePath) const;

    // A host path -> "X:\a\b" through the drive whose root is its longest prefix (upper-case
    // letter).  Nothing when no drive reaches it, or no drive path can name it.
    std::optional<std::string> toDrive(std::string_view hostPath) const;

private:
    std::string m_prefix;
    // Host roots, absolute, with no separator at the end but where a volume's root has one.
    std::map<char, std::string> m_roots;
};

// The process's drive map.  Opened from DefaultPrefix() on first use; start-up code and test
// fixtures may install another.
const DriveMap& Drives();
void UseDrives(DriveMap map);

// Every path the core hands to the platform is either a drive path ("c:\x") or a host path (see
// the backend's header for its form); this turns either into a host path.
std::optional<std::string> HostPath(std::string_view path);

// A host path as a drive path; a drive path is returned as it stands.
std::optional<std::string> AsDrivePath(std::string_view path);

} // namespace morvane::platform
