/*
 * Drives the Select Path dialog through plain drive-path strings such as "c:\a\b", where a root is
 * written "c:\". load fills the drive box and opens a starting folder. Every later move (a drive
 * picked, a folder opened, a folder created) goes through showFolder, which keeps m_folder, the
 * drive box, the folder list and the chosen-path label in step. Set copies the label into m_picked
 * before the close service runs, and Cancel empties it, so pickedPath is empty unless Set ended
 * the dialog.
 */
#include "windowlogic/SelectPathLogic.h"

#include "common/FolderPaths.h"
#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

#include <filesystem>

namespace morvane
{

namespace
{

bool IsRoot(const std::string& folder)
{
    // A path of three characters or fewer, such as "c:\", counts as a root, and a root gets no
    // ".." item.
    return folder.size() <= 3;
}

std::string DriveOf(const std::string& folder)
{
    return folder.substr(0, 2);
}

std::string RootOf(const std::string& drive)
{
    return drive + "\\";
}

bool SameDrive(const std::string& a, const std::string& b)
{
    // OR-ing 0x20 folds an ASCII upper-case letter to lower case, so "C:" matches "c:": 'C' is
    // 0x43, and 0x43 | 0x20 is 0x63, which is 'c'.
    return a.size() >= 2 && b.size() >= 2 && (a[0] | 0x20) == (b[0] | 0x20) && a[1] == b[1];
}

std::string ParentOf(const std::string& folder)
{
    const auto last = folder.rfind('\\');
    // A last backslash at index 2 or earlier means the parent is the root. "c:\a\b" gives "c:\a",
    // and "c:\a", whose backslash is at index 2, gives "c:\".
    return last <= 2 ? folder.substr(0, 3) : folder.substr(0, last);
}

} // namespace

std::string WorkingFolder()
{
    std::error_code error;
    const auto working = std::filesystem::current_path(error);
    // The generic form: a host path as the host layer writes it, with '/' (also on Windows).
    auto path = error ? std::nullopt : platform::AsDrivePath(working.generic_string());
    // When the working folder cannot be read or has no drive path, the dialog opens at "c:\".
    if (!path)
        return "c:\\";
    return WithoutTrailingBackslash(*path);
}

SelectPathLogic::SelectPathLogic(const SelectPathControls& controls,
                                 const SelectPathServices& services)
    : m_controls(controls), m_services(services)
{
    // Enter opens the highlighted folder, as a double click does.
    m_controls.folderList.onKey([this](ui::Key key) {
        if (key != ui::Key::Enter)
            return false;
        // Only the first highlighted item is opened. Enter with nothing highlighted is left
        // unhandled.
        for (int i = 0; i < m_controls.folderList.count(); ++i) {
            if (m_controls.folderList.selected(i)) {
                openFolder(i);
                return true;
            }
        }
        return false;
    });
}

void SelectPathLogic::load(PickMode mode, const std::string& backupPath)
{
    // Clearing the earlier result keeps a past Set from answering for this opening.
    m_picked.clear();
    m_controls.newFolderTitle.setVisible(false);
    m_controls.newFolderName.setVisible(false);
    m_controls.newFolderButton.setVisible(mode == PickMode::CopySystem);
    m_controls.driveBox.clear();
    for (const char letter : platform::Drives().letters())
        m_controls.driveBox.addItem(std::string(1, letter) + ":");

    std::string folder = WorkingFolder();
    // DriveOf reads the first two characters, so a shorter backup path is passed over.
    if (mode == PickMode::BackupFolder && backupPath.size() >= 2) {
        // A backup folder that is gone opens at its drive's root, when that drive is there.
        if (platform::FolderExists(backupPath))
            folder = backupPath;
        else if (platform::FolderExists(RootOf(DriveOf(backupPath))))
            folder = RootOf(DriveOf(backupPath));
    }
    showFolder(folder);
}

void SelectPathLogic::showFolder(const std::string& folder)
{
    // m_folder is set first, so that openFolder and driveChange work from the folder now on
    // screen.
    m_folder = folder;
    showDrive(DriveOf(folder));
    m_controls.folderList.clear();
    if (!IsRoot(folder))
        m_controls.folderList.addItem(ParentFolderItem);
    for (const auto& name : platform::ListFolders(folder))
        m_controls.folderList.addItem(name);
    m_controls.chosenPath.setText(folder);
}

void SelectPathLogic::showDrive(const std::string& drive)
{
    // The box offers "c:"; a path may name its drive "C:".
    auto& box = m_controls.driveBox;
    for (int i = 0; i < box.count(); ++i) {
        if (SameDrive(box.item(i), drive))
            return box.setText(box.item(i));
    }
    box.setText("");
}

void SelectPathLogic::driveChange()
{
    const std::string drive = m_controls.driveBox.text();
    // Picking the drive that is already shown leaves the list as it is.
    if (drive.size() < 2 || SameDrive(m_folder, drive))
        return;
    const auto type = platform::TypeOfDrive(static_cast<char>(drive[0] | 0x20));
    if (type == platform::DriveType::NoRootDir || !platform::FolderExists(RootOf(drive))) {
        m_services.prompter.tell("The drive " + drive + " is not ready.", "Drive Not Ready",
                                 ui::Icon::Critical);
        // The box goes back to the drive of the folder still shown.
        showDrive(DriveOf(m_folder));
        return;
    }
    showFolder(RootOf(drive));
}

void SelectPathLogic::openFolder(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= m_controls.folderList.count())
        return;
    const std::string item = m_controls.folderList.item(index);
    showFolder(item == ParentFolderItem ? ParentOf(m_folder) : JoinPath(m_folder, item));
}

void SelectPathLogic::newFolder()
{
    m_controls.newFolderName.setVisible(true);
    m_controls.newFolderTitle.setVisible(true);
    m_controls.newFolderName.setFocus();
}

void SelectPathLogic::createFolder()
{
    const std::string path =
        JoinPath(m_controls.chosenPath.text(), m_controls.newFolderName.text());
    const std::string name = m_controls.newFolderName.text();
    // Any failure, an existing folder included, is the one message.
    const bool valid = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("\\/") == std::string::npos;
    if (!valid || platform::FolderExists(path) || !platform::CreateFolder(path))
        m_services.prompter.tell("That Folder already exists.", "Folder Exists Error");
    // showFolder rewrites the chosen-path label with m_folder. The joined path is therefore kept
    // here and written back once the list is refreshed.
    const std::string label = path;
    showFolder(m_folder);
    m_controls.newFolderName.setVisible(false);
    m_controls.newFolderTitle.setVisible(false);
    m_controls.chosenPath.setText(label);
}

void SelectPathLogic::set()
{
    // The label, not m_folder, is the result, so after createFolder the joined path is what Set
    // answers.
    m_picked = m_controls.chosenPath.text();
    m_services.close();
}

void SelectPathLogic::cancel()
{
    m_picked.clear();
    m_services.close();
}

} // namespace morvane
