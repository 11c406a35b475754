#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace morvane::ui
{
class Prompter;
} // namespace morvane::ui

namespace morvane::gui
{

// frmBack, "Restore Backup Encryptions": fixed size, centred, in a bold font, listing the backup
// copies that paths.dat records; Select All, Reset, Restore, Cancel.  The logic behind it is
// RestoreBackupsLogic.
class RestoreBackupsWindow : public QDialog
{
    Q_OBJECT

public:
    RestoreBackupsWindow(const std::string& backupPath, bool hasWindowsFolder,
                         QWidget* parent = nullptr, ui::Prompter* prompter = nullptr);
    ~RestoreBackupsWindow() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    bool m_activated = false;
};

} // namespace morvane::gui
