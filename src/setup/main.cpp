#include "setup/SetupWindow.h"

#include <QApplication>

// setup (installed as morvane-setup): lays out the program's folders and copies it into them.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    morvane::installer::SetupWindow window;
    QObject::connect(&window, &morvane::installer::SetupWindow::finished, &application,
                     &QApplication::quit);
    window.showMaximized();
    return application.exec();
}
