#pragma once

#include "folders/PathsFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Prompter.h"

#include <functional>
#include <string>
#include <vector>

namespace morvane
{

struct RestoreBackupsServices {
    ui::Prompter& prompter;
    std::function<void()> close; // closes the window
    std::string backupPath;
    bool hasWindowsFolder = false;
};

// The logic of frmBack, "Restore Backup Encryptions": the backup copies that paths.dat records,
// each copied back into its folder on request.
class RestoreBackupsLogic
{
public:
    RestoreBackupsLogic(ui::ListBox& backups, RestoreBackupsServices services)
        : m_backups(backups), m_s(std::move(services))
    {
    }

    // One item per record of paths.dat, in file order: "name - folder", the name in a column 12
    // characters wide (a longer one shown whole).
    void load();
    // With nothing recorded: "No Encryptions", and the window closes.
    void activate();
    void selectAll();
    void reset();
    // Copies each selected backup copy into its folder, staged and renamed into place; a copy,
    // folder or record that is missing, or a write that fails, is reported for that item and the
    // others go on.  A folder that still holds plain files is asked about first.
    void restore();

private:
    ui::ListBox& m_backups;
    RestoreBackupsServices m_s;
    std::vector<PathsRecord> m_records;
};

// An item of the list for a record.
std::string BackupItem(const PathsRecord& record);

} // namespace morvane
