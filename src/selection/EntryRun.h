#pragma once

#include "cipher/KeyMaterial.h"
#include "folders/RunFolders.h"
#include "platform/DrivePath.h"
#include "platform/Result.h"
#include "platform/RunLock.h"
#include "selection/FolderRun.h"
#include "selection/ListMarks.h"
#include "selection/VerifyPath.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// What a run over the list does: it decides how the run starts (StartRun).
enum class RunKind { Encrypt, Decrypt, Verify };

// The job that the start of a run finished for a crash or failure before it.
struct FinishedWork {
    std::string folder; // with a trailing backslash
    CipherDirection direction;
};

// A run that has started: it holds the lock of the runs, the key material that every folder of
// it is worked on with, and the folders it works with beside the listed ones.
struct StartedRun {
    platform::RunLock lock;
    KeyMaterial material;
    RunFolders folders;
    std::string runToken = {};                 // Encrypt, Decrypt: left in the lock's file
    std::optional<FinishedWork> finished = {}; // the job the start finished for the run before
};

// One run at a time, whichever program starts it: a second run would take the first one's
// journal and staged files for the remains of a crash.  The lock goes with the returned run.
// Encrypt and Decrypt settle the journal the run before left, but only when it carries the token
// that run left in the lock's file, and `recovered` says what was done; their own token replaces
// it there before anything is written.  Verify does not start while a journal waits: its folder's
// container may be incomplete until the next Encrypt or Decrypt.  The key material is loaded
// last, once for every folder of the run: keys that every folder would refuse end the run before
// any folder is touched.
Result<StartedRun> StartRun(const RunSettings& settings, RunKind kind, std::string& recovered);

// The one loop of every run over the list: the selected entries from the top, each after asking
// `stopRequested`; a folder that could never have been added to the list (dirs.dat may have been
// edited by anyone: no drive path, or a refused folder) is refused without being worked on;
// every other is given to `work`, parsed once, and `goOn` then says whether the run goes on to the
// next.  Where the run ends early, `report` names the selected entries it did not reach.
template <class Outcome, class Work, class GoOn>
void RunSelected(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                 const std::function<bool()>& stopRequested, EntriesReport<Outcome>& report,
                 Work&& work, GoOn&& goOn)
{
    const bool windows = HasWindowsFolder();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!selected[i])
            continue;
        if (stopRequested && stopRequested()) {
            report.stoppedByUser = true;
            report.notReached = SelectedFrom(entries, selected, i);
            return;
        }
        const std::string folder = EntryFolder(entries[i]);
        const auto parsed = platform::DrivePath::Parse(folder);
        if (std::string checked = folder; !parsed || !VerifyPath(checked, windows)) {
            report.folders.push_back(
                {i, folder, {FolderOutcome::Failed, {RefusedFolderText, RefusedFolderTitle}}});
            continue;
        }
        report.folders.push_back({i, folder, work(i, *parsed)});
        if (!goOn(report.folders.back())) {
            report.stopped = report.folders.back().result.failure;
            report.notReached = SelectedFrom(entries, selected, i + 1);
            return;
        }
    }
}

} // namespace morvane
