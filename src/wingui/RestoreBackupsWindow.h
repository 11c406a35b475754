#pragma once

#include "winui/DialogWindow.h"

#include <memory>
#include <string>

namespace morvane::ui
{
class Prompter;
} // namespace morvane::ui

namespace morvane::wingui
{

// frmBack, "Restore Backup Encryptions", of Win32 controls: in a bold font, listing the backup
// copies that paths.dat records; Select All, Reset, Restore, Cancel.  The logic behind it is
// RestoreBackupsLogic.
class RestoreBackupsWindow : public DialogWindow
{
public:
    // `prompter` stands in for the window's message boxes (tests).
    RestoreBackupsWindow(HWND owner, const std::string& backupPath, bool hasWindowsFolder,
                         ui::Prompter* prompter = nullptr);
    ~RestoreBackupsWindow() override;

private:
    void command(std::string_view name, WORD code) override;
    void firstShown() override;

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace morvane::wingui
