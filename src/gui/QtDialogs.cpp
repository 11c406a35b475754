#include "gui/QtDialogs.h"

#include "gui/AboutWindow.h"
#include "gui/CreateSystemWindow.h"
#include "gui/HelpWindow.h"
#include "gui/RestoreBackupsWindow.h"
#include "gui/SelectPathWindow.h"
#include "qtui/QtText.h"
#include "windowlogic/HelpPages.h"

#include <QCoreApplication>
#include <QDir>

namespace morvane::gui
{

void QtDialogs::openHelp(const std::string& page)
{
    HelpWindow window(m_parent);
    window.showPage(ToQt(HelpPageFile(page, m_helpFolders)));
    window.exec();
}

void QtDialogs::openAbout()
{
    AboutWindow window(MakeAboutTexts(MORVANE_VERSION), m_parent);
    window.exec();
}

bool QtDialogs::openCreateSystem()
{
    CreateSystemWindow window(m_parent);
    window.exec();
    return window.systemCreated();
}

std::string QtDialogs::openSelectPath(PickMode mode, const std::string& backupPath)
{
    SelectPathWindow window(mode, backupPath, m_parent);
    window.exec();
    return window.pickedPath();
}

void QtDialogs::openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder)
{
    RestoreBackupsWindow window(backupPath, hasWindowsFolder, m_parent);
    window.exec();
}

std::vector<std::string> InstalledHelpFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {FromQt(QDir::cleanPath(programFolder.filePath("../share/morvane/help"))),
            MORVANE_SOURCE_HELP_DIR};
}

} // namespace morvane::gui
