#pragma once

#include "folders/PathsFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Prompter.h"
#include "selection/BackupRestore.h"

#include <cstddef>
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

    // One item per record of paths.dat, in file order (see BackupItem).
    void load();
    // With nothing recorded: "No Encryptions", and the window closes.
    void activate();
    void selectAll();
    void reset();
    // Copies each selected backup copy into its folder, staged and renamed into place; a copy,
    // folder or record that is missing, or a write that fails, is passed over and the others go
    // on.  A folder that already holds a file of the copy's name, or still holds plain files, is
    // asked about first (Yes replaces, so No is the default).  One message then tells
    // how many copies were put back and which were not, and why; the items show the folders'
    // new state, none of them selected.
    void restore();

private:
    void showItems();

    ui::ListBox& m_backups;
    RestoreBackupsServices m_s;
    std::vector<PathsRecord> m_records;
};

// An item of the list for a record: "name - folder", the name in a column 12 characters wide (a
// longer one shown whole) and the folder in one `folderWidth` wide, then the copy's date and size
// and whether its folder is encrypted now:
// "brisel1.enc  - c:\data\   (2026-12-13 14:02, 1.2 MB, encrypted)".
std::string BackupItem(const PathsRecord& record, const BackupCopyFacts& facts,
                       std::size_t folderWidth);

// A file size as the list shows it: "512 bytes", "1.2 KB", "3.4 MB", "2.0 GB".
std::string SizeText(std::int64_t bytes);

} // namespace morvane
