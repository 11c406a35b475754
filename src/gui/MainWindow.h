#pragma once

#include "windowlogic/MainWindowLogic.h"

#include <QMainWindow>
#include <memory>

namespace morvane::gui
{

// frmMain, "Brisel Hard Disk Encryptor": the drive tree on the left, the Selected Folders and
// the key components on the right, the status line along the bottom.  Its controls carry the
// names the program gives them; the logic behind them is MainWindowLogic.
// Stand-ins for the services that talk to the user or end the program (tests); the window uses
// its own where none is given.
struct MainWindowSeams {
    ui::Prompter* prompter = nullptr;
    ui::Dialogs* dialogs = nullptr;
    ui::Application* application = nullptr;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using Seams = MainWindowSeams;

    explicit MainWindow(const Seams& seams = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainWindowLogic& logic();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void connectButtons();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace morvane::gui
