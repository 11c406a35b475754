#include "folders/DecryptionSplit.h"

#include "common/FolderPaths.h"
#include "container/CheckedContainer.h"
#include "stream/CipherPass.h"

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
    return Failure{"The folder " + task.folder + " already holds " + names +
                       ", which decrypting would replace.  Nothing has been changed.",
                   "Files in the Way"};
}

// The copy opened twice through its folder: once to be read in order, once for its trailer at
// its end; both must be the one file.
struct OpenedCopy {
    platform::File inOrder;
    platform::File atOffsets;
    std::int64_t length = 0;
};

Result<OpenedCopy> OpenCopy(const platform::OpenFolder& from, const std::string& name)
{
    auto inOrder = from.openRead(name);
    if (!inOrder)
        return inOrder.failure();
    auto atOffsets = from.openRead(name);
    if (!atOffsets)
        return atOffsets.failure();
    auto first = inOrder->identity();
    auto second = atOffsets->identity();
    if (!first || !second || !first->sameFile(*second))
        return Failure{"The file " + from.shown(name) + " changed while it was opened.",
                       "File Error"};
    return OpenedCopy{std::move(*inOrder), std::move(*atOffsets), first->size};
}

} // namespace

DecryptionSplit::DecryptionSplit(const FolderTask& task, const FolderObserver& observer,
                                 const KeyMaterial& material,
                                 std::shared_ptr<const platform::OpenFolder> folder)
    : m_task(task), m_observer(observer), m_material(material), m_folder(std::move(folder))
{
}

Status DecryptionSplit::headerChecked(const ContainerSplitter& splitter, bool fromBackup)
{
    const std::string stored = splitter.storedFolder();
    m_containerFrom.clear();
    if (!stored.empty() && stored != m_folder->path() &&
        !platform::SameFolder(stored, m_folder->path()))
        m_containerFrom = stored;
    // A backup copy made of another folder is no copy of this folder's container.
    if (fromBackup && !m_containerFrom.empty())
        return Failure{"The backup copy was made of another folder.", "Backup Copy"};
    if (m_observer.status)
        m_observer.status("Extracting " + m_task.folder + " ..." +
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
    auto copy = OpenCopy(from, name);
    if (!copy)
        return {nullptr, copy.failure()};
    KeySchedule schedule(m_material);
    auto ahead = ReadTrailerAhead(copy->atOffsets, copy->length, schedule);
    if (!ahead)
        return {nullptr, ahead.failure()};
    auto splitter = std::make_unique<ContainerSplitter>(copy->length, m_observer.pass, m_folder);
    const bool trailerRead = ahead->has_value();
    if (trailerRead) {
        auto check = ContainerCheck::Start(m_material, (*ahead)->tail.salt);
        if (!check)
            return {nullptr, check.failure()};
        splitter->checkAgainst(std::move(**ahead), std::move(*check));
    }
    ContainerSplitter& split = *splitter;
    split.setHeaderChecked([this, &split, fromBackup] { return headerChecked(split, fromBackup); });
    FileSource source(copy->inOrder);
    Status status = RunCipherPass(schedule, CipherDirection::Decipher, source, split, copy->length,
                                  m_observer.pass);
    if (status)
        status = split.finish();
    // A backup copy stands in for a damaged container only when it proves itself whole.
    if (status && fromBackup && !split.checked())
        status = Failure{"The backup copy carries no check.", "Backup Copy"};
    return {std::move(splitter), std::move(status), trailerRead};
}

SplitCopy DecryptionSplit::splitInFolder(const std::string& container)
{
    return split(*m_folder, container);
}

Result<platform::OpenFolder> DecryptionSplit::openBackupFolder() const
{
    return platform::OpenFolder::Open(WithTrailingBackslash(m_task.backupPath));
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
    auto copy = OpenCopy(*backup, container);
    if (!copy)
        return false;
    KeySchedule schedule(m_material);
    auto ahead = ReadTrailerAhead(copy->atOffsets, copy->length, schedule);
    return ahead && ahead->has_value();
}

} // namespace morvane
