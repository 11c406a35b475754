#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "windowlogic/Dialogs.h"

#include <functional>
#include <string>

namespace morvane
{

// The controls of the Select Path dialog, frmGetPath.
struct SelectPathControls {
    ui::ComboBox& driveBox;  // the drives, as "c:"
    ui::ListBox& folderList; // ".." (above a drive's root) and the subfolders of the open folder
    ui::Label& chosenPath;   // the chosen path: what Set returns
    ui::Button& newFolderButton; // New Folder
    ui::Label& newFolderTitle;   // "New Folder Name"
    ui::TextBox& newFolderName;  // the new folder's name
};

struct SelectPathServices {
    ui::Prompter& prompter;
    std::function<void()> close;
};

// The item of folderList that leads to the parent folder.
inline constexpr const char* ParentFolderItem = "..";

// The logic of the Select Path dialog: a drive list and a folder list.  Opening a folder (a
// double click), not merely highlighting it, makes it the chosen path.
class SelectPathLogic
{
public:
    SelectPathLogic(const SelectPathControls& controls, const SelectPathServices& services);
    SelectPathLogic(const SelectPathLogic&) = delete;
    SelectPathLogic& operator=(const SelectPathLogic&) = delete;

    // Opens at the backup folder in mode 3 (at its drive's root when the folder is gone), else at
    // the working folder.
    void load(PickMode mode, const std::string& backupPath);
    // The user picked the drive that driveBox now shows; a drive that is not ready is reported and
    // the list goes back to the previous one.
    void driveChange();
    // The user opened the folder at `index` of folderList.
    void openFolder(int index);
    void newFolder();
    // Enter in newFolderName: creates the folder named there inside the chosen path.
    void createFolder();
    void set();
    void cancel();

    // The result: empty unless Set closed the dialog.
    const std::string& pickedPath() const { return m_picked; }
    // The folder folderList shows.
    const std::string& folder() const { return m_folder; }

private:
    void showFolder(const std::string& folder);
    void showDrive(const std::string& drive);

    SelectPathControls m_controls;
    SelectPathServices m_services;
    std::string m_folder; // drive path; a root is "c:\"
    std::string m_picked;
};

// The process's working folder as a drive path ("c:\" when no drive reaches it).
std::string WorkingFolder();

} // namespace morvane
