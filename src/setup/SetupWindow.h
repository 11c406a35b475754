#pragma once

#include <QWidget>
#include <string>

namespace morvane::ui
{
class Prompter;
} // namespace morvane::ui

namespace morvane::installer
{

// Setup, "Brisel Hard Disk Setup": the product title, the notice and contact lines, Install and
// Cancel.  Install hides the window, installs from the source folder (the folder of the setup
// program, see installer::Install) and tells how it went; Cancel and the close box leave without
// touching the disk.
class SetupWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SetupWindow(std::string sourceFolder, ui::Prompter* prompter = nullptr,
                         QWidget* parent = nullptr);
    ~SetupWindow() override;

signals:
    // The installer is done (installed, or left): the program ends.
    void finished();

private:
    void install();

    std::string m_sourceFolder;
    ui::Prompter* m_seam;
};

} // namespace morvane::installer
