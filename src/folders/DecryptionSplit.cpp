#include "folders/DecryptionSplit.h"

#include "container/ContainerCopy.h"

#include <algorithm>

namespace morvane
{

namespace
{

// Files that stand where the container's files would go are replaced only when the user says
// so; otherwise the folder is left as it is.
Status KeepExistingFiles(const FolderTask& task, const std::vector<std::string>& existing)
{
    if (existing.empty() || (task.replaceFiles && task.replaceFiles(existing)))
        return {};
    std::string names;
    for (const auto& path : existing)
        names += (names.empty() ? "" : ", ") + path.substr(path.rfind('\\') + 1);
    return Failure{"The folder " + task.folder.text() + " already holds " + names +
                       ", which decrypting would replace.  Nothing has been changed.",
                   "Files in the Way"};
}

} // namespace

bool DecryptionSplit::isAnotherFolder(const std::string& stored) const
{
    return !stored.empty() && stored != m_folder->path() &&
           !platform::SameFolder(stored, m_folder->path());
}

DecryptionSplit::DecryptionSplit(const FolderTask& task, const FolderObserver& observer,
                                 std::shared_ptr<const platform::OpenFolder> folder)
    : m_task(task), m_observer(observer), m_folder(std::move(folder))
{
}

Status DecryptionSplit::headerChecked(const ContainerSplitter& splitter, bool fromBackup)
{
    if (const std::string stored = splitter.storedFolder(); isAnotherFolder(stored))
        m_containerFrom = stored;
    // A backup copy made of another folder is no copy of this folder's container.
    if (fromBackup && !m_containerFrom.empty())
        return Failure{"The backup copy was made of another folder.", "Backup Copy"};
    if (m_observer.status)
        m_observer.status("Extracting " + m_task.folder.text() + " ..." +
                          (fromBackup ? " (from its backup copy)" : "") +
                          (m_containerFrom.empty() ? "" : " (made in " + m_containerFrom + ")"));
    // Asked once: the backup copy names the same files as the container it stands in for.
    std::vector<std::string> toAsk;
    for (const auto& path : splitter.existingTargets()) {
        if (std::find(m_mayReplace.begin(), m_mayReplace.end(), path) == m_mayReplace.end())
            toAsk.push_back(path);
    }
    Status kept = KeepExistingFiles(m_task, toAsk);
    m_filesKept = !kept;
    if (kept)
        m_mayReplace.insert(m_mayReplace.end(), toAsk.begin(), toAsk.end());
    return kept;
}

SplitCopy DecryptionSplit::split(const platform::OpenFolder& from, const std::string& name)
{
    const bool fromBackup = &from != m_folder.get();
    m_containerFrom.clear();
    auto copy = ContainerCopy::Open(from, name);
    if (!copy)
        return {nullptr, copy.failure()};
    auto splitter = std::make_unique<ContainerSplitter>(copy->length(), m_observer.pass, m_folder);
    ContainerSplitter& split = *splitter;
    split.setHeaderChecked([this, &split, fromBackup] { return headerChecked(split, fromBackup); });
    Status status = copy->readInto(split, m_task.material, m_observer.pass);
    // A backup copy stands in for a damaged container only when it proves itself whole.
    if (status && fromBackup && !split.checked())
        status = Failure{"The backup copy carries no check.", "Backup Copy"};
    // A backup copy of another folder (a later encryption at the same place in the list) says
    // nothing about the keys or the state of this folder's container.
    const bool ofThisFolder = !fromBackup || m_containerFrom.empty();
    return {std::move(splitter), std::move(status), copy->trailerRead() && ofThisFolder};
}

SplitCopy DecryptionSplit::splitInFolder(const std::string& container)
{
    return split(*m_folder, container);
}

Result<platform::OpenFolder> DecryptionSplit::openBackupFolder() const
{
    return platform::OpenFolder::Open(m_task.runFolders.backupPath());
}

SplitCopy DecryptionSplit::splitBackup(const std::string& container)
{
    auto backup = openBackupFolder();
    if (!backup)
        return {nullptr, backup.failure()};
    if (!backup->identityOf(container))
        return {nullptr, Failure{"There is no backup copy.", "Backup Copy"}};
    return split(*backup, container);
}

bool DecryptionSplit::backupCarriesCheck(const std::string& container)
{
    auto backup = openBackupFolder();
    if (!backup)
        return false;
    auto copy = ContainerCopy::Open(*backup, container);
    if (!copy)
        return false;
    auto carries = copy->carriesTrailer(m_task.material);
    if (!carries || !*carries)
        return false;
    const auto stored = copy->storedFolder(m_task.material);
    return stored && !isAnotherFolder(*stored);
}

} // namespace morvane
