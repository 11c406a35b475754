#pragma once

#include "windowlogic/Dialogs.h"
#include "winui/DialogWindow.h"

#include <memory>
#include <string>

namespace morvane::ui
{
class Prompter;
} // namespace morvane::ui

namespace morvane::wingui
{

// frmGetPath, "Select Path", of Win32 controls: a drive list, the folders of the open folder (a
// double click or Enter opens one; each with the tree's folder picture), the chosen path along
// the bottom, New Folder (when copying the System away), Set and Cancel.  The logic behind it is
// SelectPathLogic.
class SelectPathWindow : public DialogWindow
{
public:
    // Opens at `backupPath` in the backup-folder mode, else at the working folder.  `prompter`
    // stands in for the window's message boxes (tests).
    SelectPathWindow(HWND owner, PickMode mode, const std::string& backupPath,
                     ui::Prompter* prompter = nullptr);
    ~SelectPathWindow() override;

    // The folder Set chose; empty after Cancel, the close box or Esc.
    const std::string& pickedPath() const;

private:
    void command(std::string_view name, WORD code) override;
    bool drawItem(std::string_view name, const DRAWITEMSTRUCT& item) override;
    void cancelled() override;
    // Makes the folder list's items tall enough for their pictures.
    void fitFolderItems();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace morvane::wingui
