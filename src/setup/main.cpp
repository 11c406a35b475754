#include "qtui/QtText.h"
#include "setup/CommandLine.h"
#include "setup/SetupWindow.h"

#include <QApplication>
#include <iostream>

// setup (installed as morvane-setup): lays out the program's folders and copies it into them from
// the folder this program stands in.
int main(int argc, char** argv)
{
    const auto answer = morvane::installer::ReadCommandLine({argv + 1, argv + argc});
    if (!answer.openWindow) {
        std::cout << answer.out;
        std::cerr << answer.err;
        return answer.exitStatus;
    }
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    morvane::installer::SetupWindow window(
        morvane::gui::FromQt(QCoreApplication::applicationDirPath()));
    QObject::connect(&window, &morvane::installer::SetupWindow::finished, &application,
                     &QApplication::quit);
    window.showMaximized();
    return application.exec();
}
