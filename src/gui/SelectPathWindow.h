#pragma once

#include "windowlogic/Dialogs.h"

#include <QDialog>
#include <memory>
#include <string>

namespace morvane::ui
{
class Prompter;
} // namespace morvane::ui

namespace morvane::gui
{

// frmGetPath, "Select Path": a drive list, the folders of the open folder (a double click opens
// one), the chosen path along the bottom, New Folder (when copying the System away), Set and
// Cancel.  The logic behind it is SelectPathLogic.
class SelectPathWindow : public QDialog
{
    Q_OBJECT

public:
    // Opens at `backupPath` in the backup-folder mode, else at the working folder.  `prompter`
    // stands in for the window's message boxes (tests).
    SelectPathWindow(PickMode mode, const std::string& backupPath, QWidget* parent = nullptr,
                     ui::Prompter* prompter = nullptr);
    ~SelectPathWindow() override;

    // The folder Set chose; empty after Cancel, the close box or Escape.
    const std::string& pickedPath() const;

public slots:
    // Escape and the close box: Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace morvane::gui
