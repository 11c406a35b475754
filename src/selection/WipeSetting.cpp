/*
 * Keeps the "Wipe Plain Files" choice in wipe.dat in AppFolder. An unreadable file, an empty file
 * or a first line other than "1" all load as off, and SaveWipeSetting writes the line with CRLF
 * and owner-only access.
 */
#include "selection/WipeSetting.h"

#include "common/FixedFolders.h"
#include "common/TextLines.h"
#include "platform/FileOps.h"

namespace morvane
{

std::string WipeSettingFile()
{
    return std::string(AppFolder) + "wipe.dat";
}

bool LoadWipeSetting()
{
    const auto text = platform::ReadWholeFile(WipeSettingFile(), 4096); // one short line
    if (!text)
        return false;
    const auto lines = TextLines(*text);
    return !lines.empty() && lines.front() == "1";
}

Status SaveWipeSetting(bool wipe)
{
    return platform::WriteWholeFile(WipeSettingFile(), wipe ? "1\r\n" : "0\r\n",
                                    platform::Access::OwnerOnly);
}

} // namespace morvane
