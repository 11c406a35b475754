#include "folders/PlainFileRemoval.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace morvane
{

namespace
{

std::string WipingName(std::size_t index)
{
    return ".morvane-wipe-" + std::to_string(index);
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

} // namespace

Status RemovePlainFiles(const platform::OpenFolder& folder, const std::vector<std::string>& names,
                        bool wipe, const StillInContainer& unchanged,
                        std::vector<std::size_t>& kept)
{
    std::mutex mutex;
    std::vector<std::size_t> overwritten;
    for (std::size_t index = 0; wipe && index < names.size(); ++index) {
        const std::string hidden = WipingName(index);
        if (!folder.identityOf(hidden))
            continue;
        if (Status wiped = folder.overwriteWithZeros(hidden); !wiped)
            return wiped;
        overwritten.push_back(index);
    }
    const Status taken = OnFewThreads(names.size(), [&](std::size_t index) -> Status {
        const std::string& name = names[index];
        const auto now = folder.identityOf(name);
        if (!now)
            return {};
        if (!unchanged(index, *now)) {
            const std::lock_guard hold(mutex);
            kept.push_back(index);
            return {};
        }
        if (!wipe)
            return folder.remove(name);
        const std::string hidden = WipingName(index);
        if (Status renamed = folder.rename(name, hidden); !renamed)
            return renamed;
        if (Status wiped = folder.overwriteWithZeros(hidden); !wiped)
            return Failure{wiped.failure().text + "  It is the plain file " + folder.shown(name) +
                               ", which the next Encrypt or Decrypt finishes wiping.",
                           wiped.failure().title};
        const std::lock_guard hold(mutex);
        overwritten.push_back(index);
        return {};
    });
    std::sort(kept.begin(), kept.end());
    if (!taken)
        return taken;
    if (!overwritten.empty()) {
        if (Status flushed = folder.syncFileSystem(); !flushed)
            return flushed;
        if (Status removed = OnFewThreads(
                overwritten.size(),
                [&](std::size_t i) { return folder.remove(WipingName(overwritten[i])); });
            !removed)
            return removed;
    }
    return folder.sync();
}

} // namespace morvane
