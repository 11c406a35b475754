/*
 * Lists the plain files or the subfolders directly in a folder, sorted by ListingOrder, and counts
 * the files those listings leave out. ListFiles and ListFolders share one filter over the host's
 * entries. The sized listing and the count take their entries through an EntryWalk, so the same
 * filter runs over whatever walk is passed; the public calls pass ForEachEntry on the host path.
 * ListFoldersWithin runs ListFolders on a detached thread and waits for a bounded time.
 */
#include "platform/FolderListing.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace morvane::platform
{

using detail::AsciiUpper;

namespace
{

// '*' and '?' against a name, ignoring ASCII case.  Iterative, remembering the last '*' only,
// so that a long name against many stars stays linear.
bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starName = 0;
    // On a mismatch, the last '*' takes one more character of the name and matching restarts just
    // after it. For "a*c" against "abc": 'a' matches, and '*' is noted at name index 1. 'c' fails
    // on 'b', so the star swallows 'b', and 'c' then matches 'c'.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name, so "ab*" takes "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// As on the original platform, a final ".*" also matches a name that has no extension: "*.*"
// is every file and "a*.*" takes "abc".
bool PatternMatches(std::string_view pattern, std::string_view name)
{
    if (WildcardMatch(pattern, name))
        return true;
    return pattern.ends_with(".*") && WildcardMatch(pattern.substr(0, pattern.size() - 2), name);
}

enum class Kind { Files, Folders };

using detail::EntryKind;
using Entry = detail::FolderEntry;

std::vector<std::string> List(std::string_view folder, Kind kind, std::string_view pattern)
{
    std::vector<std::string> names;
    // A folder with no host path lists nothing, as an unreadable one does.
    const auto host = HostPath(folder);
    if (!host)
        return names;
    detail::ForEachEntry(*host, [&](const Entry& entry) {
        // Hidden and unnamable entries are dropped for both kinds before the kind is looked at;
        // Special entries match neither branch.
        if (entry.hidden || entry.unnamable)
            return;
        if (kind == Kind::Files) {
            if (entry.kind == EntryKind::File && PatternMatches(pattern, entry.name))
                names.emplace_back(entry.name);
        } else if (entry.kind == EntryKind::Folder &&
                   !detail::IsPseudoFileSystem(*host, entry.name)) {
            names.emplace_back(entry.name);
        }
    });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ListingOrder(a, b); });
    return names;
}

} // namespace

std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern)
{
    return List(folder, Kind::Files, pattern);
}

std::vector<std::string> ListFolders(std::string_view folder)
{
    return List(folder, Kind::Folders, {});
}

std::vector<ListedFile> ListFilesWithSizes(std::string_view folder)
{
    const auto host = HostPath(folder);
    if (!host)
        return {};
    return detail::FilesWithSizes([&](const auto& visit) { detail::ForEachEntry(*host, visit); });
}

std::vector<ListedFile> detail::FilesWithSizes(const EntryWalk& walk)
{
    std::vector<ListedFile> files;
    walk([&](const Entry& entry) {
        if (!entry.hidden && !entry.unnamable && entry.kind == EntryKind::File)
            files.push_back({std::string(entry.name), entry.size});
    });
    std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
        return ListingOrder(a.name, b.name);
    });
    return files;
}

std::optional<std::vector<std::string>> ListFoldersWithin(std::string_view folder,
                                                          std::chrono::milliseconds patience)
{
    return WithinPatience([path = std::string(folder)] { return ListFolders(path); }, patience);
}

std::optional<std::vector<std::string>>
WithinPatience(std::function<std::vector<std::string>()> listing,
               std::chrono::milliseconds patience)
{
    struct Answer {
        std::mutex mutex;
        std::condition_variable ready;
        std::optional<std::vector<std::string>> names;
    };
    auto answer = std::make_shared<Answer>();
    // The thread shares ownership of Answer, so Answer stays alive after the waiter returns on
    // timeout. A late result is stored and then dropped with the last reference.
    std::thread([answer, listing = std::move(listing)] {
        auto names = listing();
        const std::lock_guard lock(answer->mutex);
        answer->names = std::move(names);
        answer->ready.notify_one();
    }).detach();
    std::unique_lock lock(answer->mutex);
    // The predicate covers spurious wakeups and a notify sent before the wait began; on timeout
    // names is still empty, so nothing is returned.
    answer->ready.wait_for(lock, patience, [&] { return answer->names.has_value(); });
    return answer->names;
}

UnlistedFiles CountUnlistedFiles(std::string_view folder)
{
    const auto host = HostPath(folder);
    if (!host)
        return {};
    return detail::Unlisted([&](const auto& visit) { detail::ForEachEntry(*host, visit); });
}

UnlistedFiles detail::Unlisted(const EntryWalk& walk)
{
    UnlistedFiles unlisted;
    walk([&](const Entry& entry) {
        // Folders are never counted. Each other entry counts once, checked hidden first, then
        // unnamable, then special, so a hidden link counts only as hidden and a visible plain file
        // counts nowhere.
        if (entry.kind == EntryKind::Folder)
            return;
        if (entry.hidden)
            ++unlisted.hidden;
        else if (entry.unnamable)
            ++unlisted.unnamable;
        else if (entry.kind == EntryKind::Special)
            ++unlisted.special;
    });
    return unlisted;
}

// Both sides are folded to upper case, as NTFS collates names: '_' and the other characters
// between 'Z' and 'a' sort after the letters, as they did on the original platform.
bool ListingOrder(std::string_view a, std::string_view b)
{
    // Three steps: folded bytes up to the shorter length, then the shorter name first, then raw
    // bytes to break ties between names equal ignoring case. "ab" sorts before "ABC"; "ABC" sorts
    // before "abc" since 'A' (65) is below 'a' (97).
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y;
    }
    return false;
}

bool LiesInHiddenFolder(std::string_view drivePath)
{
    const auto host = HostPath(drivePath);
    const auto split = host ? detail::SplitAtDriveRoot(*host) : std::nullopt;
    if (!split)
        return false;
    // Each component is joined onto the root and checked as it is reached, the last one included.
    // A '.' name anywhere below the root, or a folder the host marks hidden, answers true at once;
    // the root itself is never checked.
    std::string path = split->root;
    for (const auto component : split->components) {
        path = detail::JoinHost(path, component);
        if (component.starts_with('.') || detail::MarkedHidden(path))
            return true;
    }
    return false;
}

} // namespace morvane::platform
