/*
 * Handles the main window's events: loading remembered state, the one-time start-up work,
 * confirming exit, the key-system maintenance commands, choosing the backup folder, help and
 * about. load reads the Windows-folder answer and the backup path once, and the later handlers
 * pass m_backupPath as the starting folder of the path pickers. display and maintenance bundle
 * controls and services into the structs that LoadSystem, CopySystem, RestoreSystem and
 * DeleteSystem take.
 */
#include "shell/MainWindowLogic.h"

#include "selection/BackupPath.h"
#include "selection/VerifyPath.h"
#include "shell/ConfirmExit.h"

namespace morvane
{

void MainWindowLogic::load()
{
    m_hasWindowsFolder = HasWindowsFolder();
    m_backupPath = LoadBackupPath();
}

void MainWindowLogic::activate()
{
    // Activation comes back after every modal window closes; the start-up work is done once.
    if (m_startupDone)
        return;
    // The busy pointer covers the clearing and LoadSystem, and m_startupDone is set only after
    // LoadSystem returns.
    m_s.window.setBusyPointer(true);
    m_c.currentPath.setVisible(false);
    m_c.progressBar.setVisible(false);
    m_c.selectedFolders.clear();
    for (ui::ComboBox* box : {&m_c.key1Box, &m_c.key2Box, &m_c.key3Box})
        box->clear();
    LoadSystem(display());
    m_startupDone = true;
    m_s.window.refresh();
    m_s.window.setBusyPointer(false);
}

void MainWindowLogic::exitClicked()
{
    // Quits only when ConfirmExit agrees; closeRequested gives the window the same answer to allow
    // or refuse its close.
    if (ConfirmExit(m_c.selectedFolders, m_s.prompter))
        m_s.application.quit();
}

bool MainWindowLogic::closeRequested()
{
    return ConfirmExit(m_c.selectedFolders, m_s.prompter);
}

SystemDisplay MainWindowLogic::display() const
{
    return {.systemNameLine = m_c.systemNameLine,
            .key1Box = m_c.key1Box,
            .key2Box = m_c.key2Box,
            .key3Box = m_c.key3Box};
}

MaintenanceServices MainWindowLogic::maintenance()
{
    return {.prompter = m_s.prompter,
            .window = m_s.window,
            .statusLine = m_c.statusLine,
            .pickPath = [this](PickMode mode) {
                // The lambda captures this, so the returned services must not outlive this object;
                // each pick starts from the backup path current at that moment.
                return m_s.dialogs.openSelectPath(mode, m_backupPath);
            }};
}

void MainWindowLogic::createSystemClicked()
{
    // The key boxes are reloaded only when the Create dialog reports success.
    if (m_s.dialogs.openCreateSystem())
        LoadSystem(display());
}

void MainWindowLogic::copySystemClicked()
{
    CopySystem(maintenance());
}

void MainWindowLogic::restoreSystemClicked()
{
    RestoreSystem(maintenance(), display());
}

void MainWindowLogic::deleteSystemClicked()
{
    DeleteSystem(maintenance(), display());
}

void MainWindowLogic::changeBackupPathClicked()
{
    const std::string picked = m_s.dialogs.openSelectPath(PickMode::BackupFolder, m_backupPath);
    if (picked.empty())
        return;
    // The folder in use and the one kept in backpath.dat stay the same: when the file cannot be
    // written, the backup folder does not change.
    if (Status saved = SaveBackupPath(picked); !saved) {
        m_s.prompter.tell(saved.failure().text, saved.failure().title, ui::Icon::Critical);
        return;
    }
    m_backupPath = picked;
}

void MainWindowLogic::helpClicked(HelpTopic topic)
{
    // The topic's page is kept in m_helpPage before the help dialog opens on it.
    m_helpPage = HelpPage(topic);
    m_s.dialogs.openHelp(m_helpPage);
}

void MainWindowLogic::aboutClicked()
{
    m_s.dialogs.openAbout();
}

} // namespace morvane
