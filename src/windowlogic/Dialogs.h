#pragma once

#include <string>

namespace morvane
{

// What the Select Path dialog is opened for: copying the System away (it offers New Folder),
// restoring it, or choosing the backup folder.
enum class PickMode { CopySystem = 1, RestoreSystem = 2, BackupFolder = 3 };

} // namespace morvane

namespace morvane::ui
{

// Opens the program's modal windows: each is built afresh, and the call returns when the user
// has closed it.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The Help window showing one page, a drive path ("c:\brisel\hard\over.htm").
    virtual void openHelp(const std::string& page) = 0;
    virtual void openAbout() = 0;
    // The Create System window; answers whether it created a System.
    virtual bool openCreateSystem() = 0;
    // The Select Path dialog for `mode`; in the backup-folder mode it opens at `backupPath`.
    // Answers the folder set, empty when none was (Cancel or the close box).
    virtual std::string openSelectPath(PickMode mode, const std::string& backupPath) = 0;
    // Restore Backup Encryptions, over the backup copies recorded in `backupPath`.
    virtual void openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder) = 0;
};

} // namespace morvane::ui
