#pragma once

#include "windowlogic/CipherRunLogic.h"
#include "windowlogic/FolderTree.h"
#include "windowlogic/HelpPages.h"
#include "windowlogic/MainControls.h"
#include "windowlogic/MainMenus.h"
#include "windowlogic/MainWindowDesign.h"
#include "windowlogic/SelectedFoldersLogic.h"
#include "windowlogic/SystemMenu.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// The events of the main window: the start-up sequence (load, activate), the exit check, the
// menus, the tree's and the list's events and buttons, and Encrypt and Decrypt.  The tree, the
// list and the runs have logic of their own (FolderTree, SelectedFoldersLogic, CipherRunLogic),
// which this one holds and calls.
class MainWindowLogic
{
public:
    MainWindowLogic(const MainControls& controls, const MainServices& services);

    // Once, before the window is first shown.
    void load();
    // Every activation; only the first one does anything.
    void activate();

    // The Exit menu item: ends the program when the exit check allows.
    void exitClicked();
    // Any request to close the window: true when it may close.
    bool closeRequested();

    // The System menu: Create opens its window and shows the new System afterwards; Copy,
    // Restore and Delete pick their folder through the Select Path dialog.
    void createSystemClicked();
    void copySystemClicked();
    void restoreSystemClicked();
    void deleteSystemClicked();

    // Backups > Change Backup Path: the folder set in the Select Path dialog (which opens at the
    // present one) becomes the backup folder and is kept in backpath.dat; Cancel changes nothing,
    // and so does a folder that cannot hold backup copies (CheckBackupFolder), which is refused.
    void changeBackupPathClicked();
    // Backups > Restore Backup Encryptions.
    void restoreBackupsClicked();
    // File > Wipe Plain Files, checked or not: kept in wipe.dat.  When the file cannot be
    // written the choice stays as it was (wipePlainFiles() tells which).
    void wipePlainFilesToggled(bool on);
    // File > Verify Containers: the containers of the selected entries and their backup copies
    // checked under the key components in the boxes, nothing changed.
    void verifyClicked();

    // The Help menu.
    void helpClicked(HelpTopic topic);
    void aboutClicked();

    // Encrypt and Decrypt; Stop (its button or Esc) ends a run after the folder in hand.
    void encryptClicked();
    void decryptClicked();
    void stopClicked();
    bool running() const { return m_run.running(); }

    // The Selected Folders buttons, and the Delete key in the list.
    void addToListClicked();
    void deleteClicked();
    void selectAllClicked();
    void resetClicked();

    // A click on a button of the design (MainWindowDesign), and the choice of a menu item
    // (MainMenus): what each one does, for both toolkits.  Wipe Plain Files turns the choice
    // over; menuChecked() is the check mark a checkable item is to show.
    void buttonClicked(MainRole button);
    void menuChosen(MenuCommand command);
    bool menuChecked(MenuCommand command) const;

    bool startupDone() const { return m_startupDone; }
    bool hasWindowsFolder() const { return m_hasWindowsFolder; }
    const std::string& backupPath() const { return m_backupPath; }
    bool wipePlainFiles() const { return m_wipePlainFiles; }
    const std::string& helpPage() const { return m_helpPage; }

private:
    // The drive and folder tree, through its events.  A node made current (by a click or the
    // arrow keys) or clicked reads its folders and becomes the current path; a click that made
    // its node current counts once.  An expansion reads one level ahead.  F5 rebuilds the tree;
    // a double click, or Enter, adds the current folder to the list.
    void treeNodeMadeCurrent(ui::TreeView::Node node);
    void treeNodeClicked(ui::TreeView::Node node);
    void treeNodeExpanded(ui::TreeView::Node node);
    bool treeKeyPressed(ui::Key key);
    // The list's Delete key; folders dropped on it from a file manager, as host paths: each added
    // as Add to List adds a folder, anything that is no folder passed over.
    bool listKeyPressed(ui::Key key);
    void foldersDropped(const std::vector<std::string>& hostPaths);

    SystemDisplay display() const;
    // The System the window shows now: Encrypt and Decrypt need one.
    void showSystem(SystemInPlace system);
    // What the status line rests on between actions, put back after anything that wrote its own
    // text there: the file summary, or while no System is in place, what to do about that.
    void showRestingStatus();
    MaintenanceServices maintenance();
    void lockActions(bool locked);
    void whileReadingFolders(const std::function<void()>& work);
    void run(CipherDirection direction);

    MainControls m_c;
    MainServices m_s;
    FolderTree m_tree;
    SelectedFoldersLogic m_list;
    CipherRunLogic m_run;
    std::vector<bool> m_enabledBeforeRun; // of the controls a run locks
    bool m_readingFolders = false;
    std::optional<ui::TreeView::Node> m_madeCurrent; // by the latest event, not yet clicked
    bool m_exitAfterRun = false;

    SystemInPlace m_system; // the System the window shows
    bool m_startupDone = false;
    bool m_hasWindowsFolder = false; // chooses the protected Windows folder
    std::string m_backupPath;        // receives the backup copies of encrypted containers
    bool m_wipePlainFiles = false;   // encryption overwrites the plain files it deletes
    std::string m_helpPage;          // the page the Help window shows when it next opens
};

} // namespace morvane
