#include "installer/CommandLine.h"
#include "installer/Installation.h"
#include "qtui/QtText.h"
#include "setup/SetupWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <iostream>

namespace
{

using morvane::installer::CommandLineAnswer;

// The folder this program stands in: the source of everything it installs.
std::string ProgramFolder()
{
    return morvane::gui::FromQt(QCoreApplication::applicationDirPath());
}

// --install: the work of the window's Install, told on the terminal; no display is needed.
int InstallWithoutWindow(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const auto report = morvane::installer::Install(ProgramFolder());
    (report.complete() ? std::cout : std::cerr) << morvane::installer::OutcomeText(report) << "\n";
    return report.complete() ? 0 : 2;
}

} // namespace

// setup (installed as morvane-setup): lays out the program's folders and copies it into them from
// the folder this program stands in.
int main(int argc, char** argv)
{
    const auto answer = morvane::installer::ReadCommandLine({argv + 1, argv + argc});
    switch (answer.action) {
    case CommandLineAnswer::Action::Exit:
        std::cout << answer.out;
        std::cerr << answer.err;
        return answer.exitStatus;
    case CommandLineAnswer::Action::Install:
        return InstallWithoutWindow(argc, argv);
    case CommandLineAnswer::Action::OpenWindow:
        break;
    }
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    morvane::installer::SetupWindow window(ProgramFolder());
    QObject::connect(&window, &morvane::installer::SetupWindow::finished, &application,
                     &QApplication::quit);
    window.showMaximized();
    return application.exec();
}
