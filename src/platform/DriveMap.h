#pragma once

#include "platform/Result.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::platform
{

// How long a drive that may not answer (a network drive, a removable medium) is waited for.
inline constexpr std::chrono::milliseconds DrivePatience{3000};

// How a drive map asks its drives: a drive's entry (an absolute host path) -> its root as the
// host resolves it, and how long it is waited for.
struct DriveResolution {
    std::function<std::string(const std::string& entry)> resolve; // empty: the host's own
    std::chrono::milliseconds patience = DrivePatience;
};

// The program speaks in drive paths ("c:\brisel\hard\"), which the drive map turns into the
// host's paths.  A prefix folder holds dosdevices/, one entry per drive that names the host folder
// that is that drive's root, as Wine's prefix does; each backend's header tells how its host
// writes the entries, and which drives there are without a prefix.
//
// A drive's entry is resolved into its root (the links in it followed) when the drive is first
// used, not when the map is opened: a network drive that went away may never answer, and it must
// hold up nothing but its own use.  Which file system an entry leads to cannot be told without
// asking it, so every drive is asked on a thread of its own and waited for no longer than the
// patience; one that has not answered by then is unavailable, and is not asked again until its
// first question is answered.
class DriveMap
{
public:
    // The prefix from BRISEL_PREFIX, else the host's own default.
    static std::string DefaultPrefix();

    // Reads PREFIX/dosdevices; when it is missing, creates it with the default drives: c: ->
    // PREFIX/drive_c (created too), h: -> the home folder and z: -> the root of the host's file
    // system.  No drive is resolved here.
    static Result<DriveMap> Open(const std::string& prefix, DriveResolution resolution = {});

    const std::string& prefix() const { return m_prefix; }

    // Every drive of the map, lower case in letter order, without asking any of them.
    std::vector<char> letters() const;
    bool hasDrive(char letter) const;
    // Lower-case drive letters with their host roots, in letter order: the drives that answer.
    std::map<char, std::string> drives() const;
    // Nothing for a drive that is not in the map or does not answer.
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
    struct Answers;
    // Every drive is asked through `resolution` from now on.
    void answerWith(DriveResolution resolution);

    std::string m_prefix;
    // The drives' entries, absolute host paths as the prefix names them.
    std::map<char, std::string> m_entries;
    // The roots the drives answered with (absolute, with no separator at the end but where a
    // volume's root has one), shared by the copies of the map.
    std::shared_ptr<Answers> m_answers;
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
