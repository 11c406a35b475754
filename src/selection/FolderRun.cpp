/*
 * Runs Encrypt and Decrypt over the list. Each entry function starts the run with StartRun and
 * does its own preparation, then hands over to CipherSelected. CipherSelected plugs EncryptFolder
 * or DecryptFolder into RunSelected's loop. Its work lambda clears a pass-over of the folder the
 * start already finished. Its goOn lambda marks and deselects finished entries, empties the temp
 * folder, and ends the run while a journal is pending. Entries and selection are changed in place,
 * so the caller's list shows what was done even when the run stops early. A failure before the
 * loop returns a report with only `stopped` set.
 */
#include "selection/FolderRun.h"

#include "common/FixedFolders.h"
#include "folders/PathsFile.h"
#include "folders/TempFolder.h"
#include "folders/WorkJournal.h"
#include "platform/FileOps.h"
#include "selection/DirsFile.h"
#include "selection/EntryRun.h"
#include "selection/ListMarks.h"

#include <algorithm>

namespace morvane
{

namespace
{

// Encrypts or decrypts the selected entries through the run's one loop; each folder done is
// marked and deselected, and the temp folder emptied after each.
void CipherSelected(std::vector<std::string>& entries, std::vector<bool>& selected,
                    const RunSettings& settings, const FolderObserver& observer,
                    CipherDirection direction, const StartedRun& run, RunReport& report)
{
    const bool encrypt = direction == CipherDirection::Encipher;
    // Both functions take the same arguments, so one callable is chosen for the whole run.
    const auto step = encrypt ? EncryptFolder : DecryptFolder;
    const auto work = [&](std::size_t position, const platform::DrivePath& folder) {
        FolderResult result = step({.folder = folder,
                                    .position = position,
                                    .material = run.material,
                                    .runFolders = run.folders,
                                    .replaceFiles = settings.replaceFiles,
                                    .wipe = settings.wipe,
                                    .runToken = run.runToken},
                                   observer);
        // Passed over because the start of this run finished its interrupted job: it is done.
        if (result.outcome == FolderOutcome::PassedOver && run.finished &&
            run.finished->direction == direction &&
            platform::SameFolder(run.finished->folder, folder.folderText()))
            result = {};
        // The pass-over is cleared only when both folder and direction match the finished job; a
        // folder passed over for any other reason keeps that outcome.
        return result;
    };
    const auto goOn = [&](const FolderReport& done) {
        if (done.result.outcome == FolderOutcome::Done) {
            // MarkEntry drops the opposite mark, so a folder decrypted earlier now shows only "
            // (encrypted)".
            entries[done.position] = MarkEntry(entries[done.position], encrypt);
            selected[done.position] = false;
        }
        // This runs after every folder, failed ones included, so one folder's leftovers never
        // reach the next.
        EmptyTempFolder();
        // A journal left behind waits for the next run; the next folder would write over it.
        return !WorkIsPending(*run.folders.program());
    };
    RunSelected(entries, selected, settings.stopRequested, report, work, goOn);
}

} // namespace

std::vector<UnreachedFolder> SelectedFrom(const std::vector<std::string>& entries,
                                          const std::vector<bool>& selected, std::size_t from)
{
    std::vector<UnreachedFolder> folders;
    // `from` may equal entries.size(), which gives an empty list; `selected` must be at least as
    // long as `entries`.
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (selected[i])
            folders.push_back({i, EntryFolder(entries[i])});
    }
    return folders;
}

std::size_t RunReport::doneCount() const
{
    // Only Done counts; passed-over, kept and failed folders do not.
    return static_cast<std::size_t>(
        std::count_if(folders.begin(), folders.end(),
                      [](const auto& f) { return f.result.outcome == FolderOutcome::Done; }));
}

RunReport EncryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    const auto run = StartRun(settings, RunKind::Encrypt, report.recovered);
    if (!run) {
        report.stopped = run.failure();
        return report;
    }
    // dirs.dat is written only once the lock is held and recovery is done; a failure here stops
    // the run before any folder is touched.
    if (Status written = WriteDirsFile(entries); !written) {
        report.stopped = written.failure();
        return report;
    }
    EmptyTempFolder();
    // This reads the selection before the run deselects anything; an empty list counts as every
    // entry selected.
    const bool everyEntry = std::all_of(selected.begin(), selected.end(), [](bool s) { return s; });
    // Without its backup folder no folder can be encrypted: one message, before any of them.
    if (!platform::FolderExists(settings.backupPath)) {
        report.stopped = BackupFolderMissing(settings.backupPath);
        return report;
    }
    // The backup folder is made owner-only on every run, before paths.dat is started in it.
    if (Status tightened = platform::MakeFolderOwnerOnly(settings.backupPath); !tightened) {
        report.stopped = tightened.failure();
        return report;
    }
    if (Status started = StartPathsFile(settings.backupPath, everyEntry); !started) {
        report.stopped = started.failure();
        return report;
    }
    CipherSelected(entries, selected, settings, observer, CipherDirection::Encipher, *run, report);
    return report;
}

RunReport DecryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    const auto run = StartRun(settings, RunKind::Decrypt, report.recovered);
    if (!run) {
        report.stopped = run.failure();
        return report;
    }
    // Decrypt does not check the backup folder or paths.dat; it only empties the temp folder.
    EmptyTempFolder();
    CipherSelected(entries, selected, settings, observer, CipherDirection::Decipher, *run, report);
    return report;
}

} // namespace morvane
