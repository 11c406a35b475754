/*
 * Starts the Qt application with its name and icon, makes sure the fixed folders exist and takes
 * the window lock, then shows the main window until the event loop ends; if either step fails, a
 * message box shows the failure and the program exits with status 2.
 */
#include "common/FixedFolders.h"
#include "gui/AppIcon.h"
#include "gui/MainWindow.h"
#include "windowlogic/WindowLock.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane");
    QApplication::setWindowIcon(morvane::gui::AppIcon());
    if (morvane::Status folders = morvane::EnsureFixedFolders(); !folders) {
        QMessageBox::critical(nullptr, QString::fromStdString(folders.failure().title),
                              QString::fromStdString(folders.failure().text));
        return 2;
    }
    // Held until the process ends: no second window on this prefix meanwhile.
    const auto windowLock = morvane::TakeWindowLock();
    if (!windowLock) {
        QMessageBox::information(nullptr, QString::fromStdString(windowLock.failure().title),
                                 QString::fromStdString(windowLock.failure().text));
        return 2;
    }
    morvane::gui::MainWindow window;
    window.show();
    return app.exec();
}
