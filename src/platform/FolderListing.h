#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::platform
{

// The names directly in a folder, in ascending order ignoring ASCII case, ties by bytes.
// Hidden entries (as the host marks them), system entries (anything that is neither a plain file
// nor a folder, links included, and the host's pseudo file systems) and names that no drive path
// can carry are never listed.  A folder that cannot be read lists nothing.  The backend's header
// tells what its host marks hidden.

// Plain files matching a pattern of '*' and '?' compared ignoring ASCII case; "*.*" matches
// every name.
std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern = "*.*");
std::vector<std::string> ListFolders(std::string_view folder);

// The plain files of a folder as ListFiles("*.*") lists them, each with its length, read in the
// same pass.
struct ListedFile {
    std::string name;
    std::int64_t size = 0;
};
std::vector<ListedFile> ListFilesWithSizes(std::string_view folder);
// ListFolders that gives up after `patience`: nothing when the folder did not answer by then
// (the listing goes on in the background and its answer is dropped).
std::optional<std::vector<std::string>> ListFoldersWithin(std::string_view folder,
                                                          std::chrono::milliseconds patience);
// Runs `listing` on a thread of its own and waits for it no longer than `patience`.
std::optional<std::vector<std::string>>
WithinPatience(std::function<std::vector<std::string>()> listing,
               std::chrono::milliseconds patience);

// The files directly in a folder that the listings leave out, by why.
struct UnlistedFiles {
    int hidden = 0;    // as the host marks them
    int special = 0;   // links, devices, sockets, pipes
    int unnamable = 0; // no drive path can carry the name

    int total() const { return hidden + special + unnamable; }
    bool operator==(const UnlistedFiles&) const = default;
};
UnlistedFiles CountUnlistedFiles(std::string_view folder);

// Whether a drive path lies in a hidden folder below its drive's root: one whose name starts with
// '.', or one its host marks hidden (on Windows the hidden or system attribute, which the
// folders of a user's profile that no one is to write by hand carry).  Folders that do not exist
// are not hidden.
bool LiesInHiddenFolder(std::string_view drivePath);

// The order used by the listings: true when a sorts before b.  Case is ignored by comparing as
// ASCII upper case, as NTFS collates, so '_' sorts after the letters.
bool ListingOrder(std::string_view a, std::string_view b);

} // namespace morvane::platform
