// The installer's window on the offscreen platform: its look, Cancel leaving the disk untouched,
// and Install telling how it went through the message-box seam.

#include "setup/SetupWindow.h"

#include "installer/Installation.h"
#include "installer/SetupTexts.h"
#include "platform/DriveMap.h"
#include "support/AccessKeys.h"
#include "support/FakeControls.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>

using namespace morvane;

// QtTest runs every private slot as a test and calls init before each one. The temporary prefix
// lives as long as the object, so all the tests share it.
class SetupWindowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_prefix;
    QString m_source;

private slots:
    void init()
    {
        QVERIFY(m_prefix.isValid());
        // The prefix and home are set to the temporary folder before the drive map is opened on
        // it. Drive c: then resolves to drive_c below the prefix, as the later folder checks
        // expect.
        setenv("BRISEL_PREFIX", m_prefix.path().toLocal8Bit().constData(), 1);
        setenv("HOME", (m_prefix.path() + "/home").toLocal8Bit().constData(), 1);
        QDir(m_prefix.path()).mkpath("home");
        auto map = platform::DriveMap::Open(m_prefix.path().toStdString());
        QVERIFY(map.ok());
        platform::UseDrives(std::move(*map));
        m_source = m_prefix.path() + "/source";
        QDir(m_prefix.path()).mkpath("source");
        // Every file where the process stands: the window must install from its source alone.
        const QString current = m_prefix.path() + "/current";
        QDir(m_prefix.path()).mkpath("current");
        // The current folder holds a full set of files marked "current". An install that read from
        // the working directory instead of the window's source would copy those and fail the
        // content check.
        for (const auto& file : installer::InstalledFiles())
            std::ofstream((current + "/").toStdString() + file.name) << "current";
        QDir::setCurrent(current);
    }

    void lookAndCancel()
    {
        test::FakePrompter prompter;
        installer::SetupWindow window(m_source.toStdString(), &prompter);
        QSignalSpy finished(&window, &installer::SetupWindow::finished);
        window.show();
        QCOMPARE(window.windowTitle(), "Brisel Hard Disk Setup");
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        auto* title = window.findChild<QLabel*>("Label1");
        QCOMPARE(title->text(), "Brisel Hard Disk Encryption");
        QVERIFY(title->font().bold() && title->font().italic());
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QVERIFY(window.findChild<QLabel*>("Label2")->text().contains("Morvane"));
        QVERIFY(window.findChild<QLabel*>("Label3")->text().contains("MIT"));
        QCOMPARE(window.findChild<QPushButton*>("Command1")->text(), "&Install");
        QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), "&Cancel");
        // No two controls of the window may share an access key.
        QCOMPARE(test::SharedAccessKeys(window), QStringList());
        // Cancel must finish the window once, create no install folder and show no message.
        window.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!QDir(m_prefix.path() + "/drive_c/brisel").exists());
        QVERIFY(prompter.shown.empty());
    }

    void installTellsHowItWent()
    {
        // The incomplete pass runs first, while the source folder is still empty, so every file is
        // missing and the report names morvane-cli. The complete pass then fills the source with
        // files holding "x", and those files stay for later tests.
        for (const bool complete : {false, true}) {
            if (complete) {
                for (const auto& file : installer::InstalledFiles())
                    std::ofstream((m_source + "/").toStdString() + file.name) << "x";
            }
            test::FakePrompter prompter;
            installer::SetupWindow window(m_source.toStdString(), &prompter);
            QSignalSpy finished(&window, &installer::SetupWindow::finished);
            window.show();
            window.findChild<QPushButton*>("Command1")->click();
            QVERIFY(!window.isVisible());
            QCOMPARE(finished.count(), 1);
            QCOMPARE(prompter.shown.size(), std::size_t{1});
            if (complete) {
                QCOMPARE(prompter.shown[0],
                         (ui::Message{installer::InstalledText, installer::InstalledTitle,
                                      ui::Icon::Information}));
                std::ifstream copied(m_prefix.path().toStdString() +
                                     "/drive_c/brisel/hard/Morvane");
                // The content "x" proves the file came from the source and not from the current
                // folder.
                QCOMPARE(std::string(std::istreambuf_iterator<char>(copied), {}), "x");
            } else {
                QCOMPARE(prompter.shown[0].title, std::string(installer::IncompleteTitle));
                QVERIFY(prompter.shown[0].text.find("morvane-cli") != std::string::npos);
            }
            // The folders are laid out in both passes, even when no file could be copied.
            QVERIFY(QDir(m_prefix.path() + "/drive_c/brisel/hard/temp").exists());
        }
    }

    // Without a stand-in the window shows the message boxes the main window shows: an install
    // that did not go through all the way is told with the critical icon.
    void incompleteInstallIsToldInACriticalBox()
    {
        // Nothing to copy: the source folder is empty.
        QVERIFY(QDir(m_source).removeRecursively());
        QVERIFY(QDir(m_prefix.path()).mkpath("source"));
        // With no prompter given, the window opens a real modal QMessageBox, which blocks click
        // until the box closes. A timer therefore polls every 10 ms for the box, records it, and
        // presses Ok so that click can return.
        installer::SetupWindow window(m_source.toStdString());
        window.show();
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The install lets the event loop run before its box opens: wait for the box.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The timer is stopped before the click so that the same box is not handled twice.
            poll.stop();
            title = box->windowTitle();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(10);
        window.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(title, QString(installer::IncompleteTitle));
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SetupWindowTest)
#include "SetupWindowTest.moc"
