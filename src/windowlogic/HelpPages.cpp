/*
 * Names the help file for each topic, and finds a host file to show for a page, falling back by
 * file name to other folders.
 */
#include "windowlogic/HelpPages.h"

#include "common/FixedFolders.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"

namespace morvane
{

std::string HelpPage(HelpTopic topic)
{
    // A topic value outside the switch keeps the overview page.
    const char* name = "over.htm";
    switch (topic) {
    case HelpTopic::Overview:
        name = "over.htm";
        break;
    case HelpTopic::Decrypting:
        name = "dec.htm";
        break;
    case HelpTopic::Encrypting:
        name = "enc.htm";
        break;
    case HelpTopic::SystemFiles:
        name = "sys.htm";
        break;
    }
    return std::string(AppFolder) + name;
}

std::string HelpPageFile(const std::string& page, const std::vector<std::string>& fallbackFolders)
{
    const std::string inPlace = platform::HostPath(page).value_or(std::string());
    if (!inPlace.empty() && platform::FileExists(inPlace))
        return inPlace;
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole page
    // string becomes the name.
    const std::string name = page.substr(page.find_last_of("\\/") + 1);
    for (const auto& folder : fallbackFolders) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && platform::FileExists(candidate))
            return candidate;
    }
    return inPlace;
}

} // namespace morvane
