/*
 * Backs the Restore Backups window. Load reads the paths.dat records into m_records and shows one
 * item for each, so items and records share an index. Activate closes the window with a message
 * when there are no records, and SelectAll and Reset set every item's selection. Restore copies
 * each chosen backup container from the backup folder into the folder its record names. Every
 * chosen record is checked first, and a refusal or a failed copy is reported before the loop goes
 * on to the next one.
 */
#include "selection/RestoreBackupsLogic.h"

#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "selection/VerifyPath.h"

#include <algorithm>

namespace morvane
{

namespace
{

// paths.dat comes from the backup folder, where anything may have been put: only a container
// name, and a folder that could be encrypted, are acted on.
std::optional<Failure> CheckRecord(const std::string& name, const std::string& folder,
                                   bool hasWindowsFolder)
{
    // A name starting with a dot, or holding a separator or colon, is refused, so joining it to
    // the backup path and to the folder stays inside those folders.
    if (!IsEncryptedFileName(name) || name.starts_with('.') ||
        name.find_first_of("\\/:") != std::string::npos)
        return Failure{"The record of " + name + " names no backup copy.", "Cannot Restore"};
    // VerifyPath lowercases what it is given, so it gets a copy without the backslash; `folder`
    // keeps its spelling for the messages and the copy.
    std::string checked = WithoutTrailingBackslash(folder);
    if (!VerifyPath(checked, hasWindowsFolder))
        return Failure{"The record of " + name + " names the folder " + folder +
                           ", which cannot hold encrypted folders.",
                       "Cannot Restore"};
    if (!platform::FolderExists(folder))
        return Failure{"Cannot restore " + name + ": the folder " + folder + " does not exist.",
                       "Cannot Restore"};
    return std::nullopt;
}

} // namespace

std::string BackupItem(const PathsRecord& record)
{
    // Names shorter than 12 characters are padded with spaces so the folders line up; longer names
    // are not cut.
    std::string name = TrimmedField(record.name);
    if (name.size() < 12)
        name.resize(12, ' ');
    return name + " - " + TrimmedField(record.folder);
}

void RestoreBackupsLogic::Load()
{
    // Items are cleared first, so loading again does not repeat them.
    m_backups.clear();
    m_records = ReadPathsFile(m_s.backupPath);
    for (const auto& record : m_records)
        m_backups.addItem(BackupItem(record));
}

void RestoreBackupsLogic::Activate()
{
    // Nothing happens when there are records.
    if (!m_records.empty())
        return;
    m_s.prompter.tell("No Encryptions have been performed.  Please encrypt folders before using "
                      "this option.",
                      "No Encryptions");
    m_s.close();
}

void RestoreBackupsLogic::SelectAll()
{
    for (int i = 0; i < m_backups.count(); ++i)
        m_backups.setSelected(i, true);
}

void RestoreBackupsLogic::Reset()
{
    for (int i = 0; i < m_backups.count(); ++i)
        m_backups.setSelected(i, false);
}

void RestoreBackupsLogic::Restore()
{
    std::vector<std::size_t> chosen;
    // The loop stops at whichever is shorter, items or records, so `i` never goes past m_records.
    for (int i = 0; i < m_backups.count() && i < static_cast<int>(m_records.size()); ++i) {
        if (m_backups.selected(i))
            chosen.push_back(static_cast<std::size_t>(i));
    }
    if (chosen.empty()) {
        m_s.prompter.tell("No backups have been selected.  Select the backup files you want to "
                          "restore and try again.",
                          "None Selected");
        return;
    }
    for (const std::size_t i : chosen) {
        const std::string name = TrimmedField(m_records[i].name);
        // The trailing backslash lets folder + name form the target file's path.
        const std::string folder = WithTrailingBackslash(TrimmedField(m_records[i].folder));
        if (const auto refused = CheckRecord(name, folder, m_s.hasWindowsFolder)) {
            m_s.prompter.tell(refused->text, refused->title, ui::Icon::Critical);
            continue;
        }
        const auto plain = platform::ListFiles(folder);
        // Any file that is not a container counts; an empty folder, or one holding only
        // containers, is restored without asking.
        const bool holdsPlainFiles = std::any_of(plain.begin(), plain.end(), [](const auto& file) {
            return !IsEncryptedFileName(file);
        });
        if (holdsPlainFiles &&
            m_s.prompter.ask({WithoutTrailingBackslash(folder) +
                                  " holds plain files; decrypting the restored container will "
                                  "replace files of the same names with the backup's versions. "
                                  "Restore it anyway?",
                              "Restore Backup", ui::Icon::None, ui::Buttons::YesNo}) !=
                ui::Answer::Yes)
            continue;
        // An existing file of the same name is replaced, and the copy is made owner-only.
        if (Status copied = platform::CopyFileReplacing(JoinPath(m_s.backupPath, name),
                                                        folder + name, platform::Access::OwnerOnly);
            !copied)
            m_s.prompter.tell(copied.failure().text, copied.failure().title, ui::Icon::Critical);
    }
}

} // namespace morvane
