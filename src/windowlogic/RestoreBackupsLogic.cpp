#include "windowlogic/RestoreBackupsLogic.h"

#include "common/FolderPaths.h"
#include "selection/BackupRestore.h"

namespace morvane
{

std::string BackupItem(const PathsRecord& record)
{
    std::string name = TrimmedField(record.name);
    if (name.size() < 12)
        name.resize(12, ' ');
    return name + " - " + TrimmedField(record.folder);
}

void RestoreBackupsLogic::load()
{
    m_backups.clear();
    m_records = ReadPathsFile(m_s.backupPath);
    for (const auto& record : m_records)
        m_backups.addItem(BackupItem(record));
}

void RestoreBackupsLogic::activate()
{
    if (!m_records.empty())
        return;
    m_s.prompter.tell("No Encryptions have been performed.  Please encrypt folders before using "
                      "this option.",
                      "No Encryptions");
    m_s.close();
}

void RestoreBackupsLogic::selectAll()
{
    for (int i = 0; i < m_backups.count(); ++i)
        m_backups.setSelected(i, true);
}

void RestoreBackupsLogic::reset()
{
    for (int i = 0; i < m_backups.count(); ++i)
        m_backups.setSelected(i, false);
}

void RestoreBackupsLogic::restore()
{
    std::vector<std::size_t> chosen;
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
        const Result<BackupCopy> copy = CheckBackupRecord(m_records[i], m_s.hasWindowsFolder);
        if (!copy) {
            m_s.prompter.tell(copy.failure().text, copy.failure().title, ui::Icon::Critical);
            continue;
        }
        if (HoldsPlainFiles(copy->folder) &&
            m_s.prompter.ask({WithoutTrailingBackslash(copy->folder) +
                                  " holds plain files; decrypting the restored container will "
                                  "replace files of the same names with the backup's versions. "
                                  "Restore it anyway?",
                              "Restore Backup", ui::Icon::Question, ui::Buttons::YesNo,
                              ui::Answer::No}) != ui::Answer::Yes)
            continue;
        if (Status copied = RestoreBackupCopy(m_s.backupPath, *copy); !copied)
            m_s.prompter.tell(copied.failure().text, copied.failure().title, ui::Icon::Critical);
    }
}

} // namespace morvane
