/*
 * Turns the records ReadPathsFile gives for the backup path into list items, and copies chosen
 * backup copies back into their folders. load reads the records and showItems builds one item per
 * record, padding folders to the widest one so the columns line up. restore reads the list's
 * selection by index, so item i must stay paired with record i, and it rebuilds the items once it
 * is done. activate closes the window through the services' close callback when load found
 * nothing, so load has to run first. Every question and report goes through the services'
 * prompter.
 */
#include "windowlogic/RestoreBackupsLogic.h"

#include "common/FolderPaths.h"
#include "windowlogic/MessageLines.h"

#include <algorithm>
#include <cstdio>

namespace morvane
{

namespace
{

// Zero-padded year-month-day hours:minutes; snprintf truncates rather than overflows if a field is
// out of range.
std::string DateText(const platform::LocalTime& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute);
    return text;
}

std::string FolderStateText(BackupCopyFacts::FolderState state)
{
    switch (state) {
    case BackupCopyFacts::FolderState::Encrypted:
        return "encrypted";
    case BackupCopyFacts::FolderState::Decrypted:
        return "decrypted";
    case BackupCopyFacts::FolderState::Missing:
        // Missing falls through to the text after the switch, which also covers any value outside
        // the three listed.
        break;
    }
    return "folder missing";
}

std::string PutBackText(std::size_t copies)
{
    // Zero and one get their own wording; 3 gives "3 backup copies were put back."
    if (copies == 0)
        return "No backup copy was put back.";
    return copies == 1 ? "1 backup copy was put back."
                       : std::to_string(copies) + " backup copies were put back.";
}

} // namespace

std::string SizeText(std::int64_t bytes)
{
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Divides once more per step while the value reaches 1024, stopping at TB: 1,258,291 bytes is
    // 1228.8 KB after the first division, then 1.2 MB.
    while (size >= 1024 && unit + 1 < std::size(units)) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}

std::string BackupItem(const PathsRecord& record, const BackupCopyFacts& facts,
                       std::size_t folderWidth)
{
    // Shorter names are padded to 12; longer ones are kept whole, so their rows run past the
    // column.
    std::string name = TrimmedField(record.name);
    if (name.size() < 12)
        name.resize(12, ' ');
    std::string folder = TrimmedField(record.folder);
    if (folder.size() < folderWidth)
        folder.resize(folderWidth, ' ');
    // A copy with no known size is reported as missing; only the date is dropped when the write
    // time alone is unknown.
    const std::string copy =
        facts.size ? (facts.written ? DateText(*facts.written) + ", " : "") + SizeText(*facts.size)
                   : "copy missing";
    return name + " - " + folder + "   (" + copy + ", " + FolderStateText(facts.folder) + ")";
}

void RestoreBackupsLogic::load()
{
    m_records = ReadPathsFile(m_s.backupPath);
    showItems();
}

void RestoreBackupsLogic::showItems()
{
    m_backups.clear();
    // The widest trimmed folder sets the column width, so the copy's details start at the same
    // position in every item.
    std::size_t folderWidth = 0;
    for (const auto& record : m_records)
        folderWidth = std::max(folderWidth, TrimmedField(record.folder).size());
    // Built once here and shared by every record's lookup.
    const OwnContainers own(m_s.backupPath);
    for (const auto& record : m_records)
        m_backups.addItem(
            BackupItem(record, LookAtBackupCopy(m_s.backupPath, record, own), folderWidth));
}

void RestoreBackupsLogic::activate()
{
    // Called on every activation, but it only acts when load found no records.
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
    // Items beyond the records are ignored, so m_records is never read out of range.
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
    std::size_t putBack = 0;
    std::vector<std::string> notPutBack;
    for (const std::size_t i : chosen) {
        // Each failed check records why and moves on to the next chosen copy, so one bad record
        // never stops the rest.
        const Result<BackupCopy> copy = CheckBackupRecord(m_records[i], m_s.hasWindowsFolder);
        if (!copy) {
            notPutBack.push_back(copy.failure().text);
            continue;
        }
        const std::string folder = WithoutTrailingBackslash(copy->folder);
        // Anything but Yes leaves the copy out, which keeps the container already in the folder.
        if (HoldsContainerNamed(*copy) &&
            m_s.prompter.ask({folder + " already holds " + copy->name +
                                  ", which the backup copy would replace.  Replace it?",
                              "Restore Backup", ui::Icon::Question, ui::Buttons::YesNo,
                              ui::Answer::No}) != ui::Answer::Yes) {
            notPutBack.push_back(copy->name + " was left out: " + folder + " already holds it.");
            continue;
        }
        // Checked after the name question, so one folder can be asked about twice.
        if (HoldsPlainFiles(copy->folder) &&
            m_s.prompter.ask(
                {folder + " holds plain files; decrypting the restored container will "
                          "replace files of the same names with the backup's versions. "
                          "Restore it anyway?",
                 "Restore Backup", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No}) !=
                ui::Answer::Yes) {
            notPutBack.push_back(copy->name + " was left out: " + folder + " holds plain files.");
            continue;
        }
        // Only a successful copy is counted.
        if (Status copied = RestoreBackupCopy(m_s.backupPath, *copy); !copied) {
            notPutBack.push_back("Cannot restore " + copy->name + ": " + copied.failure().text);
            continue;
        }
        ++putBack;
    }

    // For example, 2 put back and 1 refused gives "2 backup copies were put back." followed by the
    // refused line under "Not put back:", shown as "Some Backups Not Restored" with the Critical
    // icon.
    std::string text = PutBackText(putBack);
    if (!notPutBack.empty())
        text += "\n\nNot put back:\n" + ListedLines(notPutBack);
    // The items show what the folders hold now; nothing stays selected to be restored twice.
    showItems();
    // The message comes after the list is rebuilt, so the items already show the new state while
    // it is open.
    if (notPutBack.empty())
        m_s.prompter.tell(text, "Backups Restored", ui::Icon::Information);
    else
        m_s.prompter.tell(text, putBack == 0 ? "Backups Not Restored" : "Some Backups Not Restored",
                          ui::Icon::Critical);
}

} // namespace morvane
