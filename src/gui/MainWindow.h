#pragma once

#include <QMainWindow>

namespace morvane::gui {

// The main window, "Brisel Hard Disk Encryptor".
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace morvane::gui
