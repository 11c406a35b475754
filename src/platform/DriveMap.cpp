#include "platform/DriveMap.h"

#include "platform/Detail.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace morvane::platform
{

using detail::HostSeparator;

namespace
{

std::optional<DriveMap>& Installed()
{
    static std::optional<DriveMap> map;
    return map;
}

// The drive whose root is the longest prefix of an absolute host path (the roots that are
// prefixes of one path are nested, so the longest is the most specific); the lowest letter wins
// a tie.
struct Reach {
    char letter = 0;
    std::size_t rootLength = 0;
    std::string rest; // the path below the root, without the separator after it (or empty)
};

std::optional<Reach> Reaching(const std::map<char, std::string>& roots, std::string_view path)
{
    std::optional<Reach> best;
    for (const auto& [letter, root] : roots) {
        if (!detail::SameHostName(path, root) && !detail::IsBelow(path, root))
            continue;
        std::string_view rest = path.substr(root.size());
        while (!rest.empty() && rest.front() == HostSeparator)
            rest.remove_prefix(1);
        if (!best || root.size() > best->rootLength)
            best = Reach{letter, root.size(), std::string(rest)};
    }
    return best;
}

std::optional<std::string> DrivePathOf(const Reach& reach)
{
    if (reach.rest.find('\\') != std::string::npos)
        return std::nullopt; // no drive path can name such a file
    std::string drivePath{detail::AsciiUpper(reach.letter), ':', '\\'};
    for (const char c : reach.rest)
        drivePath += c == HostSeparator ? '\\' : c;
    return drivePath;
}

// What the default drives are called until the user says otherwise: the tree shows a drive by
// its label, and "(C:)" alone tells nothing of what the drive is.
struct DefaultLabel {
    char letter;
    std::string_view text;
};
constexpr DefaultLabel DefaultLabels[] = {{'c', "Morvane"}, {'h', "Home"}, {'z', "Root"}};

} // namespace

struct DriveMap::Answers {
    DriveResolution resolution;
    std::mutex mutex;
    std::condition_variable answered;
    std::map<char, std::string> roots;
    std::vector<char> asked;

    // The drive's root, once it has answered; the first question waits for it no longer than the
    // patience, later ones not at all while it is still asked.
    static std::optional<std::string> RootOf(const std::shared_ptr<Answers>& self, char letter,
                                             const std::string& entry)
    {
        std::unique_lock lock(self->mutex);
        if (!self->roots.contains(letter)) {
            if (std::find(self->asked.begin(), self->asked.end(), letter) != self->asked.end())
                return std::nullopt;
            self->asked.push_back(letter);
            // The thread keeps the answers alive: a drive that answers after the map is gone
            // answers to nobody.
            std::thread([self, letter, entry] {
                std::string root = self->resolution.resolve(entry);
                const std::lock_guard answering(self->mutex);
                self->roots[letter] = std::move(root);
                self->answered.notify_all();
            }).detach();
            self->answered.wait_for(lock, self->resolution.patience,
                                    [&] { return self->roots.contains(letter); });
        }
        const auto found = self->roots.find(letter);
        return found != self->roots.end() ? std::optional(found->second) : std::nullopt;
    }
};

void DriveMap::answerWith(DriveResolution resolution)
{
    if (!resolution.resolve)
        resolution.resolve = detail::RootOfDriveEntry;
    m_answers = std::make_shared<Answers>();
    m_answers->resolution = std::move(resolution);
}

std::vector<char> DriveMap::letters() const
{
    std::vector<char> letters;
    for (const auto& entry : m_entries)
        letters.push_back(entry.first);
    return letters;
}

bool DriveMap::hasDrive(char letter) const
{
    return m_entries.contains(detail::AsciiLower(letter));
}

std::map<char, std::string> DriveMap::drives() const
{
    std::map<char, std::string> roots;
    for (const char letter : letters()) {
        if (auto root = rootOf(letter))
            roots.emplace(letter, std::move(*root));
    }
    return roots;
}

std::optional<std::string> DriveMap::rootOf(char letter) const
{
    const auto found = m_entries.find(detail::AsciiLower(letter));
    if (found == m_entries.end() || !m_answers)
        return std::nullopt;
    return Answers::RootOf(m_answers, found->first, found->second);
}

std::optional<std::string> DriveMap::toHost(std::string_view drivePath) const
{
    const auto components = detail::DrivePathComponents(drivePath);
    if (!components)
        return std::nullopt;
    auto root = rootOf(drivePath[0]);
    if (!root)
        return std::nullopt;

    std::string host = std::move(*root);
    bool matching = true;
    for (const auto component : *components) {
        if (!detail::CanNameAFile(component))
            return std::nullopt;
        std::optional<std::string> name;
        if (matching)
            name = detail::SpellingIn(host, component);
        if (!name) {
            // Nothing below a missing folder can exist: the rest is kept as given.
            matching = false;
            name = std::string(component);
        }
        host = detail::JoinHost(host, *name);
    }
    return host;
}

std::optional<std::string> DriveMap::toDrive(std::string_view hostPath) const
{
    if (hostPath.empty() || hostPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const auto absolute = detail::AbsoluteHostPath(hostPath);
    if (!absolute)
        return std::nullopt;
    const auto roots = drives();
    auto reach = Reaching(roots, *absolute);
    // The roots are resolved paths; a path reached through a link (a linked temp folder, a home
    // under a linked folder) may lie in a drive that the spelling given does not show.  The drive
    // of the resolved path wins when it lies inside the drive of the spelling, which then reaches
    // the file only through its general root.
    if (const auto resolved =
            detail::ResolvedLinks(*absolute, reach ? roots.at(reach->letter).size() : 0)) {
        auto byTarget = Reaching(roots, *resolved);
        if (byTarget &&
            (!reach || detail::IsBelow(roots.at(byTarget->letter), roots.at(reach->letter))))
            reach = std::move(byTarget);
    }
    if (!reach)
        return std::nullopt;
    return DrivePathOf(*reach);
}

const DriveMap& Drives()
{
    auto& map = Installed();
    if (!map) {
        auto opened = DriveMap::Open(DriveMap::DefaultPrefix());
        // Without a prefix there are no drives; every drive path then fails to resolve and the
        // file operations report it, which is better than stopping here.
        map = opened ? std::move(*opened) : DriveMap();
    }
    return *map;
}

void UseDrives(DriveMap map)
{
    Installed() = std::move(map);
}

std::optional<std::string> HostPath(std::string_view path)
{
    if (detail::IsHostPath(path))
        return std::string(path);
    return Drives().toHost(path);
}

std::optional<std::string> AsDrivePath(std::string_view path)
{
    if (detail::IsDrivePath(path) && !detail::IsHostPath(path))
        return std::string(path);
    // Anything else is a host path; a relative one (from the command line) is taken from the
    // working folder.
    return Drives().toDrive(path);
}

namespace detail
{

std::string LabelFileName(char letter)
{
    return DriveFileName(letter) + ".label";
}

int WriteDefaultLabel(const std::string& dosdevices, char letter)
{
    const auto* label =
        std::find_if(std::begin(DefaultLabels), std::end(DefaultLabels),
                     [&](const DefaultLabel& entry) { return entry.letter == letter; });
    if (label == std::end(DefaultLabels))
        return 0;
    // A text file of the program's: its line ended by CR LF.
    const std::string text = std::string(label->text) + "\r\n";
    NativeHandle folder = NoHandle;
    if (const int error = OpenFolderHandle(dosdevices, Hold::Plain, folder))
        return error;
    const HeldHandle heldFolder(folder);
    NativeHandle handle = NoHandle;
    if (const int error =
            CreateFileIn({folder, dosdevices}, LabelFileName(letter), Access::OwnerOnly, handle))
        return error;
    HeldHandle file(handle);
    if (const int error = WriteAll(handle, text.data(), text.size()))
        return error;
    if (const int error = FlushFile(handle))
        return error;
    return CloseFile(file.release(), false);
}

} // namespace detail

} // namespace morvane::platform
