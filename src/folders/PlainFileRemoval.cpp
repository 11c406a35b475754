#include "folders/PlainFileRemoval.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace morvane
{

namespace
{

std::string WipingName(std::size_t index)
{
    return std::string(platform::WipingPrefix) + std::to_string(index);
}

// Runs step(0) to step(count - 1) on up to four threads, a thread for every 256 steps; the
// first failure stops the others after the step in hand, and is returned.
Status OnFewThreads(std::size_t count, const std::function<Status(std::size_t)>& step)
{
    constexpr std::size_t StepsPerThread = 256;
    const std::size_t threads = std::clamp<std::size_t>(count / StepsPerThread, 1, 4);
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    Status outcome; // the first failure; success while there is none
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            if (Status done = step(i); !done) {
                const std::lock_guard hold(mutex);
                if (outcome)
                    outcome = done;
                next = count;
                return;
            }
        }
    };
    std::vector<std::thread> crew;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            crew.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer helpers then; the calling thread does whatever is left
        }
    }
    work();
    for (auto& thread : crew)
        thread.join();
    return outcome;
}

// Names noted from several threads, handed out in the order of their files' indices.
class NamesByIndex
{
public:
    void add(std::size_t index, std::string name)
    {
        const std::lock_guard hold(m_mutex);
        m_names.emplace_back(index, std::move(name));
    }
    std::vector<std::string> sorted()
    {
        std::sort(m_names.begin(), m_names.end());
        std::vector<std::string> names;
        for (auto& [index, name] : m_names)
            names.push_back(std::move(name));
        return names;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::size_t, std::string>> m_names;
};

struct Notes {
    NamesByIndex changed, notWiped, linked;
    // Indices an earlier run's hidden file has settled: put back under their names, or gone.
    std::vector<bool> settled;
    std::mutex mutex;
    std::vector<std::size_t> overwritten; // indices whose hidden file is all zeros now
};

// A file opened to be wiped, found to have other names: none of them is touched but this one.
Status RemoveThisNameOnly(const platform::OpenFolder& folder, platform::File& file,
                          std::string_view name)
{
    if (Status closed = file.close(); !closed)
        return closed;
    return folder.remove(name);
}

// Takes the file at `names[index]`, whose identity `now` its container holds, from its name to
// its wiping name, and leaves it open in `hidden` to be written over.
Status HideForWiping(const platform::OpenFolder& folder, const std::string& name, std::size_t index,
                     const platform::FileIdentity& now, Notes& notes,
                     std::optional<platform::File>& hidden)
{
    auto file = folder.openToWipe(name);
    if (!file) {
        notes.notWiped.add(index, name);
        return {};
    }
    const auto opened = file->identity();
    if (!opened)
        return opened.failure();
    if (*opened != now) { // replaced since it was looked at
        notes.changed.add(index, name);
        return {};
    }
    const auto links = file->linkCount();
    if (!links)
        return links.failure();
    if (*links > 1) {
        notes.linked.add(index, name);
        return RemoveThisNameOnly(folder, *file, name);
    }
    const std::string wiping = WipingName(index);
    if (Status renamed = folder.rename(name, wiping); !renamed)
        return renamed;
    // Whatever was renamed, only the file opened and checked is written to; anything else put
    // there in between goes back under the name it came from.
    if (const auto there = folder.identityOf(wiping); !there || !there->sameFile(*opened)) {
        notes.changed.add(index, name);
        return folder.rename(wiping, name);
    }
    hidden = std::move(*file);
    return {};
}

Status WriteOver(platform::File& file, const platform::OpenFolder& folder, const std::string& name,
                 std::size_t index, Notes& notes)
{
    if (Status wiped = file.overwriteWithZeros(); !wiped)
        return Failure{wiped.failure().text + "  It is the plain file " + folder.shown(name) +
                           ", which the next Encrypt or Decrypt finishes wiping.",
                       wiped.failure().title};
    const std::lock_guard hold(notes.mutex);
    notes.overwritten.push_back(index);
    return {};
}

// Finishes the hidden file an earlier run left at `index` while wiping `name`.  One that cannot
// be written any more goes back under its own name, when that is free.
Status FinishLeftoverWipe(const platform::OpenFolder& folder, const std::string& name,
                          std::size_t index, const PlainFileCheck& recorded, Notes& notes)
{
    const std::string hidden = WipingName(index);
    const auto there = folder.identityOf(hidden);
    if (!there || !recorded(index, *there))
        return {}; // not the file this program was wiping: none of its business
    auto file = folder.openToWipe(hidden);
    if (!file) {
        if (folder.identityOf(name)) {
            notes.notWiped.add(index, hidden);
            return {};
        }
        notes.notWiped.add(index, name);
        notes.settled[index] = true;
        return folder.rename(hidden, name);
    }
    const auto opened = file->identity();
    const auto links = file->linkCount();
    if (!opened || !links)
        return !opened ? opened.failure() : links.failure();
    if (!opened->sameFile(*there))
        return {};
    if (*links > 1) {
        notes.linked.add(index, name);
        return RemoveThisNameOnly(folder, *file, hidden);
    }
    if (Status wiped = file->overwriteWithZeros(); !wiped)
        return wiped;
    notes.overwritten.push_back(index);
    return {};
}

} // namespace

Status RemovePlainFiles(const platform::OpenFolder& folder, const std::vector<std::string>& names,
                        bool wipe, const PlainFileCheck& unchanged, const PlainFileCheck& recorded,
                        PlainFilesLeft& left)
{
    Notes notes;
    notes.settled.assign(names.size(), false);
    Status taken;
    for (std::size_t index = 0; wipe && taken && index < names.size(); ++index)
        taken = FinishLeftoverWipe(folder, names[index], index, recorded, notes);
    // Each file still under its name and as its container holds it is deleted, or hidden under
    // its wiping name and left open to be written over.
    auto take = [&](std::size_t index, std::optional<platform::File>& hidden) -> Status {
        const std::string& name = names[index];
        const auto now = folder.identityOf(name);
        if (!now || notes.settled[index])
            return {};
        if (!unchanged(index, *now)) {
            notes.changed.add(index, name);
            return {};
        }
        if (!wipe)
            return folder.remove(name);
        return HideForWiping(folder, name, index, *now, notes, hidden);
    };
    // A batch of files is hidden, the folder flushed, and only then are they written over: zeros
    // that reached the disk before the new name did would stand under the plain file's own name
    // after a power cut.  Batches bound the files held open.  Deleting holds none open: all the
    // files are one batch, so that every thread stays busy to the end.
    const std::size_t batch = wipe ? 512 : names.size();
    for (std::size_t first = 0; taken && first < names.size(); first += batch) {
        const std::size_t count = std::min(batch, names.size() - first);
        std::vector<std::optional<platform::File>> hidden(count);
        taken = OnFewThreads(count, [&](std::size_t i) { return take(first + i, hidden[i]); });
        const bool anyHidden = std::any_of(hidden.begin(), hidden.end(),
                                           [](const auto& file) { return file.has_value(); });
        if (taken && anyHidden)
            taken = folder.sync();
        if (taken && anyHidden) {
            taken = OnFewThreads(count, [&](std::size_t i) -> Status {
                return hidden[i] ? WriteOver(*hidden[i], folder, names[first + i], first + i, notes)
                                 : Status{};
            });
        }
    }
    left.changed = notes.changed.sorted();
    left.notWiped = notes.notWiped.sorted();
    left.linked = notes.linked.sorted();
    if (!taken)
        return taken;
    if (!notes.overwritten.empty()) {
        if (Status flushed = folder.syncFileSystem(); !flushed)
            return flushed;
        if (Status removed = OnFewThreads(
                notes.overwritten.size(),
                [&](std::size_t i) { return folder.remove(WipingName(notes.overwritten[i])); });
            !removed)
            return removed;
    }
    return folder.sync();
}

} // namespace morvane
