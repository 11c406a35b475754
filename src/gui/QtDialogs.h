#pragma once

#include "windowlogic/Dialogs.h"

#include <string>
#include <vector>

class QWidget;

namespace morvane::gui
{

// Opens the modal windows over `parent`.  Help pages missing from the application folder are
// looked for in `helpFolders` (host folders).
class QtDialogs : public ui::Dialogs
{
public:
    QtDialogs(QWidget* parent, std::vector<std::string> helpFolders)
        : m_parent(parent), m_helpFolders(std::move(helpFolders))
    {
    }

    void openHelp(const std::string& page) override;
    void openAbout() override;
    bool openCreateSystem() override;
    std::string openSelectPath(PickMode mode, const std::string& backupPath) override;
    void openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder) override;

private:
    QWidget* m_parent;
    std::vector<std::string> m_helpFolders;
};

// The help folder installed beside the program, then the one of the source tree it was built
// from.
std::vector<std::string> InstalledHelpFolders();

} // namespace morvane::gui
