#include "folders/JournalPlausibility.h"

#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "platform/FileOps.h"

#include <algorithm>

namespace morvane
{

namespace
{

// A name directly in a folder that a journal may name: no separators, not hidden.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && !name.starts_with('.') &&
           name.find_first_of(std::string_view("\\/\0", 3)) == std::string_view::npos;
}

// Whether the journal describes work this program could have left in its folder.
bool NamesOwnWork(const WorkJournal& journal)
{
    const std::string& folder = journal.folder;
    // Decrypt takes a container named in any letter case, as the folder's listing gives it.
    if (!folder.ends_with('\\') || !platform::FolderExists(folder) ||
        !IsContainerName(journal.container, true))
        return false;
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        return true;
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping: {
        // Plain files go only while the container and its backup copy, two files, both stand
        // complete, and only each as the file it was when it was read into the container.
        const auto container = platform::FileLength(folder + journal.container);
        const auto backup = platform::FileLength(JoinPath(journal.backupPath, journal.container));
        if (!container || *container == 0 || container != backup ||
            platform::SameFolder(journal.backupPath, folder) ||
            journal.identities.size() != journal.files.size())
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
            return platform::IsStagedFileName(HostFileName(file.temp)) &&
                   IsPlainName(HostFileName(file.target)) &&
                   platform::FolderOfPath(file.temp) == targetFolder &&
                   platform::SameFolder(targetFolder, folder);
        });
    }
    return false;
}

} // namespace

std::optional<JournalRefusal> CheckJournal(const std::optional<WorkJournal>& journal,
                                           std::string_view lastRunToken,
                                           std::string_view backupPath)
{
    if (!journal)
        return JournalRefusal::Unreadable;
    if (journal->token.empty() || journal->token != lastRunToken)
        return JournalRefusal::NotTheLastRun;
    if (journal->backupPath != backupPath && !platform::SameFolder(journal->backupPath, backupPath))
        return JournalRefusal::OtherBackupFolder;
    if (!NamesOwnWork(*journal))
        return JournalRefusal::ForeignFiles;
    return std::nullopt;
}

} // namespace morvane
