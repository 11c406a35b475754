#include "gui/MainWindow.h"

namespace morvane::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle("Brisel Hard Disk Encryptor");
    resize(900, 600);
}

} // namespace morvane::gui
