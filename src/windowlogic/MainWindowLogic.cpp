/*
 * Handles the main window's events through three helpers: m_tree fills the folder tree, m_list
 * keeps the selected folders and the status summary, and m_run runs Encrypt, Decrypt and Verify.
 * load reads the stored settings. The first activate clears the window, loads the System into the
 * name line and key boxes, loads the list and lists the drives. The System, the backup path and
 * the wipe setting live here, and m_run reads them through lambdas at the moment it needs them.
 * During a run the controls and menus are locked, and an exit asked for meanwhile is carried out
 * once the run returns.
 */
#include "windowlogic/MainWindowLogic.h"

#include "common/FolderPaths.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "selection/BackupPath.h"
#include "selection/ListMarks.h"
#include "selection/VerifyPath.h"
#include "selection/WipeSetting.h"
#include "windowlogic/ConfirmExit.h"

#include <utility>

namespace morvane
{

// The run's lambdas capture this rather than values, so the run sees a backup path, wipe setting
// or System changed after construction.
MainWindowLogic::MainWindowLogic(const MainControls& controls, const MainServices& services)
    : m_c(controls), m_s(services), m_tree({.folderTree = m_c.folderTree,
                                            .statusLine = m_c.statusLine,
                                            .currentPath = m_c.currentPath}),
      m_list(
          {
              .selectedFolders = m_c.selectedFolders,
              .encryptButton = m_c.encryptButton,
              .decryptButton = m_c.decryptButton,
              .statusLine = m_c.statusLine,
              .currentPath = m_c.currentPath,
          },
          m_s.prompter, m_s.numberFormat),
      m_run(
          {
              .selectedFolders = m_c.selectedFolders,
              .key1Box = m_c.key1Box,
              .key2Box = m_c.key2Box,
              .key3Box = m_c.key3Box,
              .progressBar = m_c.progressBar,
              .statusLine = m_c.statusLine,
              .stopButton = m_c.stopButton,
          },
          {
              .window = m_s.window,
              .application = m_s.application,
              .prompter = m_s.prompter,
              .list = m_list,
              .lockActions = [this](bool locked) { lockActions(locked); },
              .backupPath = [this] { return m_backupPath; },
              .systemDepth = [this] { return m_system.depth; },
              .keyRecords =
                  [this] {
                      return KeyRecordCounts{m_system.key2Records, m_system.key3Records};
                  },
              .wipePlainFiles = [this] { return m_wipePlainFiles; },
          })
{
    // A double-click adds the current path, just as Add to List does; the node is ignored because
    // the clicks before it already made that node current.
    m_c.folderTree.onEvents({
        .madeCurrent = [this](ui::TreeView::Node node) { treeNodeMadeCurrent(node); },
        .clicked = [this](ui::TreeView::Node node) { treeNodeClicked(node); },
        .expanded = [this](ui::TreeView::Node node) { treeNodeExpanded(node); },
        .doubleClicked = [this](ui::TreeView::Node) { addToListClicked(); },
    });
    // Key Components 2 and 3 are record numbers; Key Component 1 may also be a key file's path.
    m_c.key2Box.acceptWholeNumbersOnly();
    m_c.key3Box.acceptWholeNumbersOnly();
    // The key handlers return whether they used the key; false leaves the key to the control.
    m_c.folderTree.onKey([this](ui::Key key) { return treeKeyPressed(key); });
    m_c.selectedFolders.onKey([this](ui::Key key) { return listKeyPressed(key); });
    m_c.selectedFolders.onDrop(
        [this](const std::vector<std::string>& hostPaths) { foldersDropped(hostPaths); });
}

void MainWindowLogic::load()
{
    m_hasWindowsFolder = HasWindowsFolder();
    m_backupPath = LoadBackupPath();
    m_wipePlainFiles = LoadWipeSetting();
}

void MainWindowLogic::activate()
{
    // Activation comes back after every modal window closes; the start-up work is done once.
    if (m_startupDone)
        return;
    // The busy pointer covers everything from here to the drive listing, which may take a while.
    m_s.window.setBusyPointer(true);
    m_c.currentPath.setVisible(false);
    m_c.progressBar.setVisible(false);
    m_c.stopButton.setVisible(false);
    // The list and the key boxes are emptied before LoadSystem and m_list.load fill them.
    m_c.selectedFolders.clear();
    for (ui::ComboBox* box : {&m_c.key1Box, &m_c.key2Box, &m_c.key3Box})
        box->clear();
    // LoadSystem writes into the display controls and returns the System that showSystem keeps.
    showSystem(LoadSystem(display()));
    m_list.load();
    m_startupDone = true;
    // The window is refreshed before the drives are listed, so it is drawn while the drives, some
    // of them possibly slow, are examined.
    m_s.window.refresh();
    m_tree.listDrives();
    m_s.window.setBusyPointer(false);
    // listDrives leaves "Examining ..." on the status line; this puts back the summary or the
    // no-System text.
    showRestingStatus();
}

void MainWindowLogic::showSystem(SystemInPlace system)
{
    m_system = std::move(system);
    // The list is told whether a System is present each time one is loaded, created, restored or
    // deleted.
    m_list.setSystemPresent(m_system.present);
}

void MainWindowLogic::showRestingStatus()
{
    // With a System, the list's summary takes the status line; without one, a fixed text does.
    if (m_system.present) {
        m_list.showSummary();
        return;
    }
    m_c.statusLine.setText(NoSystemStatusText);
    m_c.statusLine.refresh();
}

void MainWindowLogic::exitClicked()
{
    // During a run the exit goes through closeRequested, which asks and then defers. Its false
    // return is ignored because the exit then happens after the run.
    if (m_run.running()) {
        (void)closeRequested();
        return;
    }
    if (ConfirmExit(m_c.selectedFolders, m_s.prompter))
        m_s.application.quit();
}

bool MainWindowLogic::closeRequested()
{
    // Never in the middle of a folder: the run is asked to stop after it, and the window closes
    // then.
    if (m_run.running()) {
        const ui::Answer answer = m_s.prompter.ask(
            {"An encryption or decryption is running.  Stop it after the folder in hand and exit?",
             "Run in Progress", ui::Icon::None, ui::Buttons::YesNo});
        // On Yes, only a flag and a stop request are set. run or verifyClicked sees the flag once
        // m_run returns and calls exitClicked, which then confirms and quits.
        if (answer == ui::Answer::Yes) {
            m_exitAfterRun = true;
            m_run.requestStop();
        }
        // While running, the window never closes directly, whatever the answer.
        return false;
    }
    return ConfirmExit(m_c.selectedFolders, m_s.prompter);
}

void MainWindowLogic::lockActions(bool locked)
{
    // The array's order is also the order of m_enabledBeforeRun, so each saved state goes back to
    // the control it came from.
    ui::Control* const controls[] = {&m_c.addToListButton, &m_c.deleteButton,  &m_c.selectAllButton,
                                     &m_c.resetButton,     &m_c.encryptButton, &m_c.decryptButton,
                                     &m_c.key1Box,         &m_c.key2Box,       &m_c.key3Box,
                                     &m_c.selectedFolders};
    if (locked) {
        // Cleared on each lock, so the saved states are those of this run only.
        m_enabledBeforeRun.clear();
        for (ui::Control* control : controls) {
            m_enabledBeforeRun.push_back(control->enabled());
            control->setEnabled(false);
        }
    } else {
        // The loop is bounded by both sizes, so an unlock with nothing saved restores nothing. A
        // control that was disabled before the run stays disabled.
        for (std::size_t i = 0; i < std::size(controls) && i < m_enabledBeforeRun.size(); ++i)
            controls[i]->setEnabled(m_enabledBeforeRun[i]);
    }
    // The menus and drops follow the same lock through the window's own callback.
    m_s.lockMenus(locked);
}

void MainWindowLogic::run(CipherDirection direction)
{
    // Encrypt and Decrypt are disabled without a System; a shortcut that still comes here finds
    // no key to ask for.
    if (!m_system.present)
        return;
    // The flag is read after m_run.run returns; std::exchange clears it, so the deferred exit is
    // tried only once.
    m_run.run(direction);
    // A close asked for during the run waited for it; the exit check still has its say.
    if (std::exchange(m_exitAfterRun, false))
        exitClicked();
}

void MainWindowLogic::encryptClicked()
{
    run(CipherDirection::Encipher);
}

void MainWindowLogic::decryptClicked()
{
    run(CipherDirection::Decipher);
}

void MainWindowLogic::verifyClicked()
{
    // Verify is refused while a run is in progress.
    if (m_run.running())
        return;
    if (!m_system.present) {
        m_s.prompter.tell("No System Present.  Create a System or restore one (System menu) to "
                          "verify containers.",
                          "No System");
        return;
    }
    m_run.verify();
    // The same deferred exit as after an Encrypt or Decrypt run.
    if (std::exchange(m_exitAfterRun, false))
        exitClicked();
}

void MainWindowLogic::stopClicked()
{
    m_run.requestStop();
}

SystemDisplay MainWindowLogic::display() const
{
    // The four controls that LoadSystem and the System menu write the System into.
    return {.systemNameLine = m_c.systemNameLine,
            .key1Box = m_c.key1Box,
            .key2Box = m_c.key2Box,
            .key3Box = m_c.key3Box};
}

MaintenanceServices MainWindowLogic::maintenance()
{
    // The listed folders are copied at the call, so the System menu works with the list as it
    // stood when the item was chosen.
    std::vector<std::string> listed;
    for (const auto& entry : m_list.entries())
        listed.push_back(EntryFolder(entry));
    // pickPath opens Select Path with m_backupPath as it stands at the moment of picking.
    return {.prompter = m_s.prompter,
            .window = m_s.window,
            .statusLine = m_c.statusLine,
            .showRestingStatus = [this] { showRestingStatus(); },
            .pickPath =
                [this](PickMode mode) { return m_s.dialogs.openSelectPath(mode, m_backupPath); },
            .listedFolders = std::move(listed)};
}

void MainWindowLogic::createSystemClicked()
{
    // The System is loaded again only when one was created; the status line is restored in either
    // case.
    if (m_s.dialogs.openCreateSystem())
        showSystem(LoadSystem(display()));
    showRestingStatus();
}

void MainWindowLogic::copySystemClicked()
{
    SystemMenuCopy(maintenance());
}

void MainWindowLogic::restoreSystemClicked()
{
    // Restore returns a System only when one was restored; otherwise nothing is shown again.
    if (auto shown = SystemMenuRestore(maintenance(), display())) {
        showSystem(std::move(*shown));
        showRestingStatus();
    }
}

void MainWindowLogic::deleteSystemClicked()
{
    // Delete may return the System as it now stands; the status is shown either way.
    if (auto shown = SystemMenuDelete(maintenance(), display()))
        showSystem(std::move(*shown));
    showRestingStatus();
}

void MainWindowLogic::changeBackupPathClicked()
{
    // The checks run in order: whether the path may change at all, then the dialog, then the
    // chosen folder against the listed entries, then its permissions, then the save. Any failure
    // leaves m_backupPath as it was.
    if (Status changeable = CheckBackupPathChange(); !changeable) {
        m_s.prompter.tell(changeable.failure().text, changeable.failure().title,
                          ui::Icon::Critical);
        return;
    }
    const std::string picked = m_s.dialogs.openSelectPath(PickMode::BackupFolder, m_backupPath);
    // An empty answer means Cancel or the close box.
    if (picked.empty())
        return;
    if (Status safe = CheckBackupFolder(picked, m_list.entries()); !safe) {
        m_s.prompter.tell(safe.failure().text, safe.failure().title, ui::Icon::Critical);
        return;
    }
    // Said now rather than at the next run; one that is not there yet is made private by the run
    // that first puts copies in it.
    if (platform::FolderExists(picked)) {
        if (Status tightened = platform::MakeFolderOwnerOnly(picked); !tightened) {
            m_s.prompter.tell(tightened.failure().text, tightened.failure().title,
                              ui::Icon::Critical);
            return;
        }
    }
    // The folder in use and the one kept in backpath.dat stay the same: when the file cannot be
    // written, the backup folder does not change.
    if (Status saved = SaveBackupPath(picked); !saved) {
        m_s.prompter.tell(saved.failure().text, saved.failure().title, ui::Icon::Critical);
        return;
    }
    // Assigned last, so every earlier failure leaves the backup folder in use unchanged.
    m_backupPath = picked;
}

void MainWindowLogic::wipePlainFilesToggled(bool on)
{
    // Saved first: when the file cannot be written, the setting stays as it was, and so does the
    // menu's check mark, which menuChecked reads from it.
    if (Status saved = SaveWipeSetting(on); !saved) {
        m_s.prompter.tell(saved.failure().text, saved.failure().title, ui::Icon::Critical);
        return;
    }
    m_wipePlainFiles = on;
}

void MainWindowLogic::restoreBackupsClicked()
{
    // The Restore window gets the backup path as it now stands and whether load found a Windows
    // folder.
    m_s.dialogs.openRestoreBackups(m_backupPath, m_hasWindowsFolder);
}

void MainWindowLogic::helpClicked(HelpTopic topic)
{
    // The page is kept in m_helpPage as well as passed to the Help window.
    m_helpPage = HelpPage(topic);
    m_s.dialogs.openHelp(m_helpPage);
}

void MainWindowLogic::aboutClicked()
{
    m_s.dialogs.openAbout();
}

void MainWindowLogic::buttonClicked(MainRole button)
{
    switch (button) {
    case MainRole::AddToListButton:
        return addToListClicked();
    case MainRole::DeleteButton:
        return deleteClicked();
    case MainRole::SelectAllButton:
        return selectAllClicked();
    case MainRole::ResetButton:
        return resetClicked();
    case MainRole::EncryptButton:
        return encryptClicked();
    case MainRole::DecryptButton:
        return decryptClicked();
    case MainRole::StopButton:
        return stopClicked();
    // Roles outside these buttons do nothing.
    default:
        return;
    }
}

void MainWindowLogic::menuChosen(MenuCommand command)
{
    switch (command) {
    case MenuCommand::ChangeBackupPath:
        return changeBackupPathClicked();
    case MenuCommand::RestoreBackups:
        return restoreBackupsClicked();
    case MenuCommand::Verify:
        return verifyClicked();
    case MenuCommand::WipePlainFiles:
        // The item toggles: the new value is the opposite of the current one.
        return wipePlainFilesToggled(!m_wipePlainFiles);
    case MenuCommand::Exit:
        return exitClicked();
    case MenuCommand::CopySystem:
        return copySystemClicked();
    case MenuCommand::CreateSystem:
        return createSystemClicked();
    case MenuCommand::DeleteSystem:
        return deleteSystemClicked();
    case MenuCommand::RestoreSystem:
        return restoreSystemClicked();
    case MenuCommand::About:
        return aboutClicked();
    case MenuCommand::HelpOverview:
        return helpClicked(HelpTopic::Overview);
    case MenuCommand::HelpDecrypting:
        return helpClicked(HelpTopic::Decrypting);
    case MenuCommand::HelpEncrypting:
        return helpClicked(HelpTopic::Encrypting);
    case MenuCommand::HelpSystemFiles:
        return helpClicked(HelpTopic::SystemFiles);
    }
}

bool MainWindowLogic::menuChecked(MenuCommand command) const
{
    // Only the wipe item carries a check mark.
    return command == MenuCommand::WipePlainFiles && m_wipePlainFiles;
}

void MainWindowLogic::whileReadingFolders(const std::function<void()>& work)
{
    // Reading folders may take a moment (a slow drive): the pointer says so.
    m_s.window.setBusyPointer(true);
    // Set for the length of work, so nodes the tree makes current while it is read are not taken
    // as user clicks (see treeNodeMadeCurrent).
    m_readingFolders = true;
    work();
    m_readingFolders = false;
    m_s.window.setBusyPointer(false);
}

void MainWindowLogic::treeNodeMadeCurrent(ui::TreeView::Node node)
{
    // The tree making a node current as it reads (after an expansion) is no event of the user's.
    if (m_readingFolders)
        return;
    // A click on a new node arrives as madeCurrent followed by clicked. The node is remembered so
    // that the click that follows is not handled a second time.
    m_madeCurrent = node;
    whileReadingFolders([&] { m_tree.nodeClick(node); });
}

void MainWindowLogic::treeNodeClicked(ui::TreeView::Node node)
{
    // The click that made its node current was handled as that.  A click on the node that is
    // current already clicks it again (it reads its folders while it has none).
    if (std::exchange(m_madeCurrent, std::nullopt) == node)
        return;
    whileReadingFolders([&] { m_tree.nodeClick(node); });
}

void MainWindowLogic::treeNodeExpanded(ui::TreeView::Node node)
{
    whileReadingFolders([&] { m_tree.expand(node); });
}

bool MainWindowLogic::treeKeyPressed(ui::Key key)
{
    switch (key) {
    case ui::Key::F5:
        // F5 rebuilds the tree. listDrives overwrites the status line, so the resting status is
        // put back afterwards.
        whileReadingFolders([&] { m_tree.refresh(); });
        showRestingStatus();
        return true;
    case ui::Key::Enter:
        // Enter on the tree acts as Add to List.
        addToListClicked();
        return true;
    default:
        return false;
    }
}

void MainWindowLogic::addToListClicked()
{
    if (m_run.running())
        return;
    // Adds the tree's current path, passing m_hasWindowsFolder along with it.
    m_list.addCurrentPath(m_hasWindowsFolder);
    // The status is redrawn after every list change, since the summary follows the list.
    showRestingStatus();
}

void MainWindowLogic::deleteClicked()
{
    if (m_run.running())
        return;
    m_list.deleteSelected();
    showRestingStatus();
}

void MainWindowLogic::selectAllClicked()
{
    if (m_run.running())
        return;
    m_list.selectAll();
}

void MainWindowLogic::resetClicked()
{
    if (m_run.running())
        return;
    m_list.reset();
}

bool MainWindowLogic::listKeyPressed(ui::Key key)
{
    // Only Delete is used; every other key goes back to the list.
    if (key != ui::Key::Delete)
        return false;
    deleteClicked();
    return true;
}

void MainWindowLogic::foldersDropped(const std::vector<std::string>& hostPaths)
{
    if (m_run.running())
        return;
    for (const auto& path : hostPaths) {
        // Dropped files, and paths that are no longer folders, are skipped.
        if (!platform::FolderExists(path))
            continue;
        // A host path that no drive maps to gives no drive path and is skipped. A kept folder is
        // passed through WithoutTrailingBackslash before it is added.
        if (const auto folder = platform::AsDrivePath(path))
            m_list.addFolder(WithoutTrailingBackslash(*folder), m_hasWindowsFolder);
    }
    // One status update covers the whole drop.
    showRestingStatus();
}

} // namespace morvane
