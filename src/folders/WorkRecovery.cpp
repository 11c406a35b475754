#include "folders/WorkRecovery.h"

#include "container/ContainerSplitter.h"
#include "folders/JournalPlausibility.h"
#include "folders/RecoveryMessages.h"
#include "platform/FileOps.h"

#include <vector>

namespace morvane
{

namespace
{

Status RemoveStaleTemps(const std::vector<std::string>& folders)
{
    for (const auto& folder : folders) {
        if (Status cleaned = platform::RemoveStaleTemps(folder); !cleaned)
            return cleaned;
    }
    return {};
}

} // namespace

Status FinishEncryption(const platform::OpenFolder& folder, const WorkJournal& journal,
                        PlainFilesLeft& left)
{
    std::vector<std::string> names;
    names.reserve(journal.files.size());
    for (const auto& file : journal.files)
        names.push_back(file.substr(journal.folder.size()));
    // A volume may come back under another number after a restart: a disk plugged in again as
    // another device, a btrfs or network volume numbered when it is mounted.  The file's number
    // on the volume, its size and its times still tell it, so the volume's number is not compared.
    const auto onRecordedVolume = [&journal](std::size_t index, platform::FileIdentity now) {
        now.device = journal.identities[index].device;
        return now;
    };
    const PlainFileCheck unchanged = [&](std::size_t index, const platform::FileIdentity& now) {
        return onRecordedVolume(index, now) == journal.identities[index];
    };
    // A file renamed to be wiped has new times, but is the same file.
    const PlainFileCheck recorded = [&](std::size_t index, const platform::FileIdentity& now) {
        return onRecordedVolume(index, now).sameFile(journal.identities[index]);
    };
    const Status removed = RemovePlainFiles(
        folder, names, journal.step == WorkJournal::Step::EncryptWiping, unchanged, recorded, left);
    for (auto* paths : {&left.changed, &left.notWiped, &left.linked}) {
        for (auto& path : *paths)
            path.insert(0, journal.folder);
    }
    return removed;
}

Status FinishDecryption(const platform::OpenFolder& folder, const WorkJournal& journal)
{
    std::vector<StagedName> files;
    files.reserve(journal.staged.size());
    for (const auto& file : journal.staged)
        files.push_back(
            {std::string(HostFileName(file.temp)), std::string(HostFileName(file.target))});
    if (Status committed = CommitStagedFiles(folder, files); !committed)
        return committed;
    if (Status removed = folder.remove(journal.container); !removed)
        return removed;
    return folder.sync();
}

Status SettleWork(const WorkJournal& journal, std::string& note)
{
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        // The plain files are all there: take back the container that may already stand beside
        // them, so that the folder is as it was.
        if (Status removed = platform::DeleteFile(journal.folder + journal.container); !removed)
            return removed;
        return RemoveStaleTemps({journal.folder, journal.backupPath});
    case WorkJournal::Step::DecryptExtracting:
        return RemoveStaleTemps(journal.folders);
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
    case WorkJournal::Step::DecryptCommitting:
        break;
    }
    const auto folder = platform::OpenFolder::Open(journal.folder);
    if (!folder)
        return folder.failure();
    if (journal.step == WorkJournal::Step::DecryptCommitting)
        return FinishDecryption(*folder, journal);
    PlainFilesLeft left;
    if (Status finished = FinishEncryption(*folder, journal, left); !finished)
        return finished;
    note = LeftFilesNote(left);
    return {};
}

Result<std::string> FinishInterruptedWork(std::string_view lastRunToken,
                                          std::string_view backupPath)
{
    if (!WorkIsPending())
        return std::string();
    const auto journal = ReadJournal();
    if (const auto refusal = CheckJournal(journal, lastRunToken, backupPath)) {
        // Kept, but out of the way: left in place it would stop every run after it.
        return SetAsideMessage(*refusal, journal, backupPath,
                               platform::RenameReplacing(JournalPath(), SetAsideJournalPath()));
    }
    std::string note;
    if (Status finished = SettleWork(*journal, note); !finished)
        return NotFinishedMessage(*journal, finished.failure());
    if (Status cleared = ClearJournal(); !cleared)
        return cleared.failure();
    return SettledMessage(*journal, note);
}

} // namespace morvane
