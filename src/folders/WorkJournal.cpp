#include "folders/WorkJournal.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "folders/PlainFileRemoval.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"

#include <algorithm>
#include <iterator>

namespace morvane
{

namespace
{

// Fields are separated by NUL, the one byte no path can hold.
constexpr char Separator = '\0';

// A journal names at most every file of one folder: a folder of a million files with long names
// stays below this.
constexpr std::int64_t MaxJournalBytes = std::int64_t{256} << 20;

const char* const StepNames[] = {"encrypt-placing", "encrypt-deleting", "decrypt-extracting",
                                 "decrypt-committing", "encrypt-wiping"};
constexpr int StepCount = static_cast<int>(std::size(StepNames));

std::vector<std::string> SplitFields(const std::string& bytes)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find(Separator, start)) != std::string::npos;
         start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    return fields;
}

Status RemoveStaleTemps(const std::vector<std::string>& folders)
{
    for (const auto& folder : folders) {
        if (Status cleaned = platform::RemoveStaleTemps(folder); !cleaned)
            return cleaned;
    }
    return {};
}

// A name directly in a folder that a journal may name: no separators, not hidden.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && !name.starts_with('.') &&
           name.find_first_of(std::string_view("\\/\0", 3)) == std::string_view::npos;
}

std::string_view NameIn(std::string_view path, char separator)
{
    return path.substr(path.rfind(separator) + 1);
}

// pending.dat is read back from the disk, where anything may have replaced it: it is acted on
// only when it describes work this program could have left in its folder.
bool Plausible(const WorkJournal& journal)
{
    const std::string& folder = journal.folder;
    if (!folder.ends_with('\\') || !platform::FolderExists(folder) ||
        !IsPlainName(journal.container) || !IsEncryptedFileName(journal.container))
        return false;
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        return true;
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping: {
        // Plain files go only while the container and its backup copy both stand complete.
        const auto container = platform::FileLength(folder + journal.container);
        const auto backup =
            platform::FileLength(WithTrailingBackslash(journal.backupPath) + journal.container);
        if (!container || *container == 0 || container != backup)
            return false;
        return std::all_of(journal.files.begin(), journal.files.end(), [&](const auto& file) {
            return file.starts_with(folder) && IsPlainName(file.substr(folder.size()));
        });
    }
    case WorkJournal::Step::DecryptExtracting:
        return std::all_of(journal.folders.begin(), journal.folders.end(), [&](const auto& f) {
            return f == folder || platform::SameFolder(f, folder);
        });
    case WorkJournal::Step::DecryptCommitting:
        return std::all_of(journal.staged.begin(), journal.staged.end(), [&](const auto& file) {
            const std::string targetFolder = platform::FolderOfPath(file.target);
            return platform::IsStagedFileName(NameIn(file.temp, '/')) &&
                   IsPlainName(NameIn(file.target, '/')) &&
                   platform::FolderOfPath(file.temp) == targetFolder &&
                   platform::SameFolder(targetFolder, folder);
        });
    }
    return false;
}

} // namespace

Status SettleWork(const WorkJournal& journal, std::string& note)
{
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        // The plain files are all there: take back the container that may already stand beside
        // them, so that the folder is as it was.
        if (Status removed = platform::DeleteFile(journal.folder + journal.container); !removed)
            return removed;
        return RemoveStaleTemps({journal.folder, journal.backupPath});
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping: {
        const auto folder = platform::OpenFolder::Open(journal.folder);
        if (!folder)
            return folder.failure();
        PlainFileRemoval removal(*folder, journal.step == WorkJournal::Step::EncryptWiping);
        // Files this program was overwriting when it stopped stand under hidden names.
        if (Status takenUp = removal.takeUpInterrupted(journal.files.size()); !takenUp)
            return takenUp;
        // The container holds the files as they were when this step began; one written since
        // (the user went on working before the next run) is no longer the file it holds.
        const auto began = platform::ModifiedTime(JournalPath()).value_or(0);
        std::string changed;
        for (std::size_t i = 0; i < journal.files.size(); ++i) {
            const std::string& file = journal.files[i];
            const std::string name = file.substr(journal.folder.size());
            if (!folder->identityOf(name))
                continue;
            if (platform::ModifiedTime(file).value_or(0) > began) {
                changed += (changed.empty() ? "" : ", ") + file;
                continue;
            }
            if (Status removed = removal.remove(name, i); !removed)
                return removed;
        }
        if (Status finished = removal.finish(); !finished)
            return finished;
        if (!changed.empty())
            note = "  These files were changed after the container was made and have been kept "
                   "beside it: " +
                   changed + ".";
        return {};
    }
    case WorkJournal::Step::DecryptExtracting:
        return RemoveStaleTemps(journal.folders);
    case WorkJournal::Step::DecryptCommitting: {
        if (Status committed = CommitStagedFiles(journal.staged, true); !committed)
            return committed;
        if (Status removed = platform::DeleteFile(journal.folder + journal.container); !removed)
            return removed;
        return platform::SyncFolder(journal.folder);
    }
    }
    return {};
}

std::string JournalPath()
{
    return std::string(AppFolder) + "pending.dat";
}

Status WriteJournal(const WorkJournal& journal)
{
    std::string bytes;
    for (const std::string& field : {std::string(StepNames[static_cast<int>(journal.step)]),
                                     journal.folder, journal.container, journal.backupPath}) {
        bytes += field;
        bytes += Separator;
    }
    auto add = [&bytes](const std::string& item) {
        bytes += item;
        bytes += Separator;
    };
    for (const auto& file : journal.files)
        add(file);
    for (const auto& folder : journal.folders)
        add(folder);
    for (const auto& file : journal.staged) {
        add(file.temp);
        add(file.target);
    }
    return platform::WriteWholeFile(JournalPath(), bytes, platform::Access::OwnerOnly);
}

std::optional<WorkJournal> ReadJournal()
{
    auto bytes = platform::ReadWholeFile(JournalPath(), MaxJournalBytes);
    if (!bytes)
        return std::nullopt;
    auto fields = SplitFields(*bytes);
    if (fields.size() < 4)
        return std::nullopt;
    WorkJournal journal;
    int step = 0;
    while (step < StepCount && fields[0] != StepNames[step])
        ++step;
    if (step == StepCount)
        return std::nullopt;
    journal.step = static_cast<WorkJournal::Step>(step);
    journal.folder = fields[1];
    journal.container = fields[2];
    journal.backupPath = fields[3];
    const std::vector<std::string> items(fields.begin() + 4, fields.end());
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        break;
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        journal.files = items;
        break;
    case WorkJournal::Step::DecryptExtracting:
        journal.folders = items;
        break;
    case WorkJournal::Step::DecryptCommitting:
        // Written as pairs; an odd count is no journal of ours.
        if (items.size() % 2 != 0)
            return std::nullopt;
        for (std::size_t i = 0; i < items.size(); i += 2)
            journal.staged.push_back({items[i], items[i + 1]});
        break;
    }
    return journal;
}

Status ClearJournal()
{
    return platform::DeleteFile(JournalPath());
}

Result<std::string> FinishInterruptedWork()
{
    if (!platform::FileExists(JournalPath()))
        return std::string();
    // Journals are written whole, so one that cannot be read is no leftover to throw away.
    const auto journal = ReadJournal();
    if (!journal)
        return Failure{"The record of an interrupted operation, " + JournalPath() +
                           ", cannot be read.  Nothing has been changed.",
                       "File Error"};
    if (!Plausible(*journal))
        return Failure{"The record of an interrupted operation, " + JournalPath() +
                           ", names files that no operation of this program touches.  It has "
                           "been kept, and nothing has been changed.",
                       "File Error"};
    std::string note;
    if (Status finished = SettleWork(*journal, note); !finished) {
        return Failure{"An interrupted operation on " + journal->folder +
                           " could not be finished: " + finished.failure().text,
                       finished.failure().title};
    }
    if (Status cleared = ClearJournal(); !cleared)
        return cleared.failure();
    switch (journal->step) {
    case WorkJournal::Step::EncryptPlacing:
        return "An interrupted encryption of " + journal->folder +
               " was undone: its files are as they were.";
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        return "An interrupted encryption of " + journal->folder + " was completed." + note;
    case WorkJournal::Step::DecryptExtracting:
        return "An interrupted decryption of " + journal->folder +
               " was undone: it still holds its encrypted container.";
    case WorkJournal::Step::DecryptCommitting:
        break;
    }
    return "An interrupted decryption of " + journal->folder + " was completed.";
}

} // namespace morvane
