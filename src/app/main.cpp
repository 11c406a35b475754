#include "common/FixedFolders.h"
#include "engine/SystemSetup.h"
#include "gui/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (morvane::Status folders = morvane::EnsureFixedFolders(); !folders) {
        QMessageBox::critical(nullptr, QString::fromStdString(folders.failure().title),
                              QString::fromStdString(folders.failure().text));
        return 2;
    }
    morvane::InitSystemPaths();
    morvane::gui::MainWindow window;
    window.show();
    return app.exec();
}
