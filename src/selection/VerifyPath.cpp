#include "selection/VerifyPath.h"

#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/HostFolders.h"

namespace morvane
{

namespace
{

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// The host's own folders, the program's folder and the prefix's bookkeeping are refused under
// whatever drive reaches them; the drives kept inside the prefix (drive_c) are not.
bool IsProtectedHostFolder(const std::string& drivePath)
{
    return platform::IsProtectedHostFolder(drivePath) ||
           platform::IsInsideFolder(drivePath, "c:\\brisel");
}

// The root of C: however it is written ("c:", "c:\\", "C:/") or reached (another drive that
// leads to it).
bool IsRootOfC(const std::string& path)
{
    const auto end = path.find_last_not_of("\\/");
    return path.compare(0, end == std::string::npos ? 0 : end + 1, "c:") == 0 ||
           platform::SameFolder(path, "c:\\");
}

} // namespace

bool HasWindowsFolder()
{
    return !platform::ListFiles("c:\\windows").empty();
}

bool VerifyPath(std::string& path, bool hasWindowsFolder)
{
    path = Lower(std::move(path));
    if (IsRootOfC(path) || Contains(path, "c:\\brisel"))
        return false;
    const char* windows = hasWindowsFolder ? "c:\\windows" : "c:\\winnt";
    if (Contains(path, windows) &&
        !(Contains(path, "my ") || (Contains(path, "my") && Contains(path, "~")) ||
          Contains(path, "personal")))
        return false;
    return !IsProtectedHostFolder(path);
}

} // namespace morvane
