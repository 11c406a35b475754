/*
 * Runs encryption or decryption over the selected folder entries of a list, one folder at a time.
 * Both entry points first finish any interrupted work, and encryption also writes the entries and
 * starts the paths file before any folder is touched. Each folder that finishes is marked in its
 * entry and deselected, and the temporary folder is emptied after each folder. The report collects
 * a result per folder, plus the failure that stopped the run, if any.
 */
#include "engine/FolderRun.h"

#include "common/FolderPaths.h"
#include "engine/PathsFile.h"
#include "engine/TempFolder.h"
#include "engine/WorkJournal.h"
#include "selection/DirsFile.h"

#include <algorithm>

namespace morvane
{

namespace
{

using FolderStep = FolderResult (*)(const FolderTask&, const FolderObserver&);

void RunSelected(std::vector<std::string>& entries, std::vector<bool>& selected,
                 const RunSettings& settings, const FolderObserver& observer, bool encrypt,
                 RunReport& report)
{
    const FolderStep step = encrypt ? EncryptFolder : DecryptFolder;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!selected[i])
            continue;
        const std::string folder = EntryFolder(entries[i]);
        const FolderResult result =
            step({folder, i, settings.keys, settings.depth, settings.backupPath}, observer);
        report.folders.push_back({i, folder, result});
        if (result.outcome == FolderOutcome::Done) {
            // A finished entry takes its new mark and drops out of the selection, so a later run
            // over the same list skips it.
            entries[i] = MarkEntry(entries[i], encrypt);
            selected[i] = false;
        }
        // Emptied after every folder, finished or failed, before the next folder starts.
        EmptyTempFolder();
        // Refused keys end the whole run instead of being tried on the remaining folders.
        if (result.keysRefused) {
            report.stopped = result.failure;
            return;
        }
        // A failure after which ReadJournal finds a journal also ends the run.
        if (result.outcome == FolderOutcome::Failed && ReadJournal()) {
            report.stopped = result.failure;
            return;
        }
    }
}

bool StartRun(RunReport& report)
{
    // Interrupted work is finished before anything else; if that fails, the run does not start.
    auto recovered = FinishInterruptedWork();
    if (!recovered) {
        report.stopped = recovered.failure();
        return false;
    }
    report.recovered = *recovered;
    return true;
}

} // namespace

std::string MarkEntry(const std::string& entry, bool encrypted)
{
    const std::string_view other = encrypted ? "(decrypted)" : "(encrypted)";
    const std::string_view mark = encrypted ? EncryptedMark : DecryptedMark;
    // An entry carrying the opposite label is cut back to its folder. The mark is then added
    // unless its text after the first character is already there, so marking twice adds it only
    // once.
    std::string marked = entry.find(other) != std::string::npos ? EntryFolder(entry) : entry;
    if (marked.find(mark.substr(1)) == std::string::npos)
        marked += mark;
    return marked;
}

RunReport EncryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    if (!StartRun(report))
        return report;
    if (Status written = WriteDirsFile(entries); !written) {
        report.stopped = written.failure();
        return report;
    }
    EmptyTempFolder();
    // An empty selection also counts as every entry.
    const bool everyEntry = std::all_of(selected.begin(), selected.end(), [](bool s) { return s; });
    if (Status started = StartPathsFile(settings.backupPath, everyEntry); !started) {
        report.stopped = started.failure();
        return report;
    }
    RunSelected(entries, selected, settings, observer, true, report);
    return report;
}

RunReport DecryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer)
{
    RunReport report;
    if (!StartRun(report))
        return report;
    EmptyTempFolder();
    RunSelected(entries, selected, settings, observer, false, report);
    return report;
}

} // namespace morvane
