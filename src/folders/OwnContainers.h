#pragma once

#include "platform/FolderListing.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// The containers this program made, as the backup folder tells them.  Any file may be named like
// a container, so a folder counts as encrypted only when it holds one that paths.dat records for
// that folder and whose backup copy has the same length.  No keys are needed: the list's marks use
// it as well as the runs.
class OwnContainers
{
public:
    // Reads paths.dat and the lengths of the backup copies, once.
    explicit OwnContainers(std::string_view backupPath);

    // The name of the program's container among a folder's plain files (a listing of it);
    // nothing when none of them is one.
    std::optional<std::string> in(std::string_view folder,
                                  const std::vector<platform::ListedFile>& files) const;
    // The same, listing the folder.
    bool heldBy(std::string_view folder) const;

private:
    struct Copy {
        std::string folder; // as recorded, with its trailing backslash
        std::int64_t length = 0;
    };
    std::multimap<std::string, Copy> m_copies; // by container name
};

} // namespace morvane
