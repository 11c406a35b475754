#pragma once

#include <string>
#include <vector>

namespace morvane
{

// The pages of the Help menu, in its order.
enum class HelpTopic { Overview, Decrypting, Encrypting, SystemFiles };

// The page of a topic in the application folder ("c:\brisel\hard\over.htm").
std::string HelpPage(HelpTopic topic);

// The host file to show for a page: the page in the application folder when it is there, else
// the file of the same name in the first of `fallbackFolders` (host folders, such as the help
// folder installed beside the program) that holds it, else the page's own host path, which then
// shows as missing.  Empty when the drive map cannot place the page at all.
std::string HelpPageFile(const std::string& page, const std::vector<std::string>& fallbackFolders);

} // namespace morvane
