/*
 * Reads and rewrites the state marks at the end of list entries, and finds an entry by its folder.
 * EntryFolder strips at most one trailing mark, and MarkEntry uses it to drop the opposite mark.
 * FindEntry compares unmarked folders by exact text first, then as parsed drive paths.
 */
#include "selection/ListMarks.h"

#include "platform/DrivePath.h"

namespace morvane
{

std::string EntryFolder(std::string_view entry)
{
    // Only one mark is stripped: "c:\a (encrypted) (decrypted)" gives "c:\a (encrypted)".
    for (std::string_view mark : {EncryptedMark, DecryptedMark}) {
        if (entry.ends_with(mark))
            return std::string(entry.substr(0, entry.size() - mark.size()));
    }
    return std::string(entry);
}

std::string MarkEntry(const std::string& entry, bool encrypted)
{
    const std::string_view mark = encrypted ? EncryptedMark : DecryptedMark;
    // The other mark is taken off wherever its word stands, as the list has always done.
    const std::string_view other = (encrypted ? DecryptedMark : EncryptedMark).substr(1);
    // For example, "c:\a (decrypted)" marked encrypted becomes "c:\a" and then "c:\a (encrypted)".
    std::string marked = entry.find(other) != std::string::npos ? EntryFolder(entry) : entry;
    // The word is looked for without its space, so an entry that already carries it is not marked
    // twice.
    if (marked.find(mark.substr(1)) == std::string::npos)
        marked += mark;
    return marked;
}

std::optional<std::size_t> FindEntry(const std::vector<std::string>& entries,
                                     std::string_view folder)
{
    const auto wanted = platform::DrivePath::Parse(folder);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string listed = EntryFolder(entries[i]);
        if (listed == folder)
            return i;
        // The listed folder is parsed only when `folder` parsed; the text match above still finds
        // entries that do not parse.
        const auto entry = wanted ? platform::DrivePath::Parse(listed) : std::nullopt;
        if (entry && platform::NameOneFolder(*entry, *wanted))
            return i;
    }
    return std::nullopt;
}

} // namespace morvane
