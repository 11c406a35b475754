#include "selection/FolderRun.h"

#include "common/FixedFolders.h"
#include "folders/PathsFile.h"
#include "folders/TempFolder.h"
#include "folders/WorkJournal.h"
#include "platform/RunLock.h"
#include "selection/DirsFile.h"
#include "selection/ListMarks.h"
#include "selection/VerifyPath.h"

#include <algorithm>

namespace morvane
{

namespace
{

using FolderStep = FolderResult (*)(const FolderTask&, const FolderObserver&);

void RunSelected(std::vector<std::string>& entries, std::vector<bool>& selected,
                 const RunSettings& settings, const FolderObserver& observer,
                 CipherDirection direction, RunReport& report)
{
    const bool encrypt = direction == CipherDirection::Encipher;
    const FolderStep step = encrypt ? EncryptFolder : DecryptFolder;
    const bool windows = HasWindowsFolder();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!selected[i])
            continue;
        if (settings.stopRequested && settings.stopRequested()) {
            report.stoppedByUser = true;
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
        const FolderResult result = step({.folder = folder,
                                          .position = i,
                                          .keys = settings.keys,
                                          .depth = settings.depth,
                                          .backupPath = settings.backupPath,
                                          .replaceFiles = settings.replaceFiles,
                                          .wipe = settings.wipe},
                                         observer);
        report.folders.push_back({i, folder, result});
        if (result.outcome == FolderOutcome::Done) {
            entries[i] = MarkEntry(entries[i], encrypt);
            selected[i] = false;
        }
        EmptyTempFolder();
        if (result.outcome == FolderOutcome::KeysRefused) {
            report.stopped = result.failure;
            return;
        }
        if (result.outcome == FolderOutcome::Failed && ReadJournal()) {
            report.stopped = result.failure;
            return;
        }
    }
}

// One run at a time, whichever program starts it: a second run would take the first one's
// journal and staged files for the remains of a crash.  The lock goes with the returned object.
std::optional<platform::RunLock> StartRun(RunReport& report)
{
    auto lock = platform::RunLock::Take(std::string(AppFolder) + "lock.dat");
    if (!lock) {
        report.stopped = lock.failure();
        return std::nullopt;
    }
    auto recovered = FinishInterruptedWork();
    if (!recovered) {
        report.stopped = recovered.failure();
        return std::nullopt;
    }
    report.recovered = *recovered;
    return std::move(*lock);
}

} // namespace

RunReport EncryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    const auto lock = StartRun(report);
    if (!lock)
        return report;
    if (Status written = WriteDirsFile(entries); !written) {
        report.stopped = written.failure();
        return report;
    }
    EmptyTempFolder();
    const bool everyEntry = std::all_of(selected.begin(), selected.end(), [](bool s) { return s; });
    if (Status started = StartPathsFile(settings.backupPath, everyEntry); !started) {
        report.stopped = started.failure();
        return report;
    }
    RunSelected(entries, selected, settings, observer, CipherDirection::Encipher, report);
    return report;
}

RunReport DecryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    const auto lock = StartRun(report);
    if (!lock)
        return report;
    EmptyTempFolder();
    RunSelected(entries, selected, settings, observer, CipherDirection::Decipher, report);
    return report;
}

} // namespace morvane
