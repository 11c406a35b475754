#include "selection/FolderRun.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "folders/PathsFile.h"
#include "folders/RunToken.h"
#include "folders/TempFolder.h"
#include "folders/WorkJournal.h"
#include "folders/WorkRecovery.h"
#include "keysystem/KeyLoader.h"
#include "platform/FileOps.h"
#include "selection/DirsFile.h"
#include "selection/ListMarks.h"
#include "selection/VerifyPath.h"

#include <algorithm>

namespace morvane
{

namespace
{

using FolderStep = FolderResult (*)(const FolderTask&, const FolderObserver&);

// The job that the start of a run finished for a crash or failure before it.
struct FinishedWork {
    std::string folder; // with a trailing backslash
    CipherDirection direction;
};

std::optional<FinishedWork> WorkFinishedBy(const WorkJournal& journal)
{
    switch (journal.step) {
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        return FinishedWork{journal.folder, CipherDirection::Encipher};
    case WorkJournal::Step::DecryptCommitting:
        return FinishedWork{journal.folder, CipherDirection::Decipher};
    case WorkJournal::Step::EncryptPlacing:
    case WorkJournal::Step::DecryptExtracting:
        break; // undone: the run does the folder afresh
    }
    return std::nullopt;
}

// A run that has started: it holds the lock of the runs and the key material that every folder
// of it is worked on with.
struct StartedRun {
    platform::RunLock lock;
    KeyMaterial material;
    std::string runToken;                 // NewRunToken, left in the lock's file
    std::optional<FinishedWork> finished; // the job the start finished for the run before
};

void RunSelected(std::vector<std::string>& entries, std::vector<bool>& selected,
                 const RunSettings& settings, const FolderObserver& observer,
                 CipherDirection direction, const StartedRun& run, RunReport& report)
{
    const bool encrypt = direction == CipherDirection::Encipher;
    const FolderStep step = encrypt ? EncryptFolder : DecryptFolder;
    const bool windows = HasWindowsFolder();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!selected[i])
            continue;
        if (settings.stopRequested && settings.stopRequested()) {
            report.stoppedByUser = true;
            report.notReached = SelectedFrom(entries, selected, i);
            return;
        }
        const std::string folder = EntryFolder(entries[i]);
        // The list comes back from dirs.dat, which anyone may have edited: a folder that could
        // never have been added to it is not worked on.
        if (std::string checked = folder; !VerifyPath(checked, windows)) {
            report.folders.push_back(
                {i, folder, {FolderOutcome::Failed, {RefusedFolderText, RefusedFolderTitle}}});
            continue;
        }
        FolderResult result = step({.folder = folder,
                                    .position = i,
                                    .material = run.material,
                                    .backupPath = settings.backupPath,
                                    .replaceFiles = settings.replaceFiles,
                                    .wipe = settings.wipe,
                                    .runToken = run.runToken},
                                   observer);
        // Passed over because the start of this run finished its interrupted job: it is done.
        if (result.outcome == FolderOutcome::PassedOver && run.finished &&
            run.finished->direction == direction &&
            platform::SameFolder(run.finished->folder, WithTrailingBackslash(folder)))
            result = {};
        report.folders.push_back({i, folder, result});
        if (result.outcome == FolderOutcome::Done) {
            entries[i] = MarkEntry(entries[i], encrypt);
            selected[i] = false;
        }
        EmptyTempFolder();
        // A journal left behind waits for the next run; the next folder would write over it.
        if (WorkIsPending()) {
            report.stopped = result.failure;
            report.notReached = SelectedFrom(entries, selected, i + 1);
            return;
        }
    }
}

// One run at a time, whichever program starts it: a second run would take the first one's
// journal and staged files for the remains of a crash.  The lock goes with the returned run.
// The journal left by the run before is settled only when it carries the token that run left in
// the lock's file; this run's own token replaces it there before anything is written.  The key
// material is loaded here, once, for every folder of the run: keys that every folder would refuse
// end the run before any folder is touched.
std::optional<StartedRun> StartRun(const RunSettings& settings, CipherDirection direction,
                                   RunReport& report)
{
    if (settings.keyRecords) {
        if (Status keys = CheckKeysAgainstSystem(settings.keys, *settings.keyRecords, direction);
            !keys) {
            report.stopped = keys.failure();
            return std::nullopt;
        }
    }
    auto lock = TakeRunLock();
    if (!lock) {
        report.stopped = lock.failure();
        return std::nullopt;
    }
    const auto lastRunToken = lock->readStamp(RunTokenLength);
    if (!lastRunToken) {
        report.stopped = lastRunToken.failure();
        return std::nullopt;
    }
    const auto interrupted = ReadJournal();
    auto recovered = FinishInterruptedWork(*lastRunToken, settings.backupPath);
    if (!recovered) {
        report.stopped = recovered.failure();
        return std::nullopt;
    }
    report.recovered = *recovered;
    auto material = LoadCheckedKeyMaterial(settings.keys, settings.depth, direction);
    if (!material) {
        report.stopped = material.failure();
        return std::nullopt;
    }
    StartedRun run{std::move(*lock), std::move(*material), NewRunToken(),
                   interrupted ? WorkFinishedBy(*interrupted) : std::nullopt};
    if (Status stamped = run.lock.writeStamp(run.runToken); !stamped) {
        report.stopped = stamped.failure();
        return std::nullopt;
    }
    return run;
}

} // namespace

std::vector<UnreachedFolder> SelectedFrom(const std::vector<std::string>& entries,
                                          const std::vector<bool>& selected, std::size_t from)
{
    std::vector<UnreachedFolder> folders;
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (selected[i])
            folders.push_back({i, EntryFolder(entries[i])});
    }
    return folders;
}

std::size_t RunReport::doneCount() const
{
    return static_cast<std::size_t>(
        std::count_if(folders.begin(), folders.end(),
                      [](const auto& f) { return f.result.outcome == FolderOutcome::Done; }));
}

RunReport EncryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    const auto run = StartRun(settings, CipherDirection::Encipher, report);
    if (!run)
        return report;
    if (Status written = WriteDirsFile(entries); !written) {
        report.stopped = written.failure();
        return report;
    }
    EmptyTempFolder();
    const bool everyEntry = std::all_of(selected.begin(), selected.end(), [](bool s) { return s; });
    // Without its backup folder no folder can be encrypted: one message, before any of them.
    if (!platform::FolderExists(settings.backupPath)) {
        report.stopped = BackupFolderMissing(settings.backupPath);
        return report;
    }
    if (Status tightened = platform::MakeFolderOwnerOnly(settings.backupPath); !tightened) {
        report.stopped = tightened.failure();
        return report;
    }
    if (Status started = StartPathsFile(settings.backupPath, everyEntry); !started) {
        report.stopped = started.failure();
        return report;
    }
    RunSelected(entries, selected, settings, observer, CipherDirection::Encipher, *run, report);
    return report;
}

RunReport DecryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    const auto run = StartRun(settings, CipherDirection::Decipher, report);
    if (!run)
        return report;
    EmptyTempFolder();
    RunSelected(entries, selected, settings, observer, CipherDirection::Decipher, *run, report);
    return report;
}

} // namespace morvane
