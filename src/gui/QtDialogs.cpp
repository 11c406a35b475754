/*
 * Each open call builds its window on the stack over the stored parent and runs it modally through
 * RunModal. It reads the window's result once exec returns, before the window is destroyed at the
 * end of the call. InstalledHelpFolders gives the help folders to search for pages, beside the
 * executable first.
 */
#include "gui/QtDialogs.h"

#include "gui/AboutWindow.h"
#include "gui/CreateSystemWindow.h"
#include "gui/HelpWindow.h"
#include "gui/RestoreBackupsWindow.h"
#include "gui/SelectPathWindow.h"
#include "qtui/FocusReturn.h"
#include "qtui/QtText.h"
#include "windowlogic/HelpPages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>

namespace morvane::gui
{

namespace
{

// The focus comes back where it was when the window closes, also when it closed itself.
void RunModal(QDialog& window)
{
    // Made before exec and destroyed after it returns, so it spans the whole modal run.
    const FocusReturn focus(window.parentWidget());
    window.exec();
}

} // namespace

void QtDialogs::openHelp(const std::string& page)
{
    HelpWindow window(m_parent);
    window.showPage(ToQt(HelpPageFile(page, m_helpFolders)));
    RunModal(window);
}

void QtDialogs::openAbout()
{
    AboutWindow window(MakeAboutTexts(MORVANE_VERSION, Distribution::LinuxPackage), m_parent);
    RunModal(window);
}

bool QtDialogs::openCreateSystem()
{
    CreateSystemWindow window(m_parent);
    RunModal(window);
    // Read after exec has returned but while the window still exists.
    return window.systemCreated();
}

std::string QtDialogs::openSelectPath(PickMode mode, const std::string& backupPath)
{
    SelectPathWindow window(mode, backupPath, m_parent);
    RunModal(window);
    return window.pickedPath();
}

void QtDialogs::openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder)
{
    RestoreBackupsWindow window(backupPath, hasWindowsFolder, m_parent);
    RunModal(window);
}

std::vector<std::string> InstalledHelpFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The program folder's ../share/morvane/help, tidied by cleanPath; a program in /usr/bin gives
    // /usr/share/morvane/help.
    return {FromQt(QDir::cleanPath(programFolder.filePath("../share/morvane/help"))),
            MORVANE_SOURCE_HELP_DIR};
}

} // namespace morvane::gui
