// The real windows on the offscreen platform: every control and menu item by its name, what the
// start-up puts on screen, and that the clicks reach the logic.  The logic itself is tested
// against the fakes (tests/shell).

#include "GuiPrefix.h"
#include "QtClassOf.h"
#include "folders/PathsFile.h"
#include "gui/AboutWindow.h"
#include "gui/CreateSystemWindow.h"
#include "gui/HelpWindow.h"
#include "gui/MainWindow.h"
#include "gui/RestoreBackupsWindow.h"
#include "gui/SelectPathWindow.h"
#include "keysystem/SystemFiles.h"
#include "support/AccessKeys.h"
#include "support/FakeControls.h"
#include "support/TestSystem.h"
#include "windowlogic/AboutDesign.h"
#include "windowlogic/AboutTexts.h"
#include "windowlogic/MainMenus.h"
#include "windowlogic/MainWindowDesign.h"
#include "windowlogic/RestoreBackupsDesign.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

using namespace morvane;

namespace
{

// The same lookup as findChild by name, with no warning when the control is missing.
template <class T = QWidget> T* Child(const QObject& parent, const char* name)
{
    return parent.findChild<T*>(name);
}

QRect InWindow(const QWidget* widget)
{
    // A position in the window's coordinates, so that widgets inside different groups can be
    // compared.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Runs `inspect` on the modal window that `open` opens, then closes it; false when none opened.
bool WithModalWindow(const std::function<void()>& open,
                     const std::function<void(QWidget*)>& inspect)
{
    // The zero-delay timer is queued before open; if open starts a modal event loop, the timer
    // fires inside it, inspects the window and closes it, which ends the loop.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = true;
        inspect(modal);
        modal->close();
    });
    open();
    // When no modal loop ran, the timer fires here, finds no modal widget and leaves seen false.
    QApplication::processEvents();
    return seen;
}

// Stands for a window manager that, when a window closes, activates another window than the one
// that opened it.
class ActivatesAnotherOnClose : public QObject
{
public:
    // Keeps a reference to the other widget, which must outlive the filter.
    ActivatesAnotherOnClose(const QString& closing, QWidget& other)
        : m_closing(closing), m_other(other)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On the Hide of the window named m_closing, another window is shown and activated;
        // returning false lets the event go on to its target.
        if (event->type() == QEvent::Hide && watched->objectName() == m_closing) {
            m_other.show();
            m_other.activateWindow();
        }
        return false;
    }

private:
    QString m_closing;
    QWidget& m_other;
};

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::GuiPrefix> m_prefix;

    // A System as Create leaves it; k2.dat and k3.bin are only counted by the window.
    static void writeSystem()
    {
        const auto& paths = SystemPaths();
        QVERIFY(test::GuiPrefix::write(paths.sysName, "Demo\r\n"));
        QVERIFY(test::GuiPrefix::write(paths.sysDepth, " 3 \r\n"));
        QVERIFY(test::GuiPrefix::write(
            paths.k1Dat, " 2 \r\nK101\r\nBinary\r\nGenerated on 01-02-2026 at 10:00:00\r\n"
                         "K102\r\nBinary\r\nGenerated on 01-02-2026 at 10:00:01\r\n"));
        QVERIFY(test::GuiPrefix::write(paths.k2Dat, "k2 record\r\nk2 record\r\nk2 record\r\n"));
        QVERIFY(test::GuiPrefix::write(paths.k3Bin, "k3 record\r\nk3 record\r\n"));
        // The two K1 files that k1.dat lists.
        for (const char* k1File : {"K101.bin", "K102.bin"})
            QVERIFY(test::GuiPrefix::write(std::string(SystemFolder) + k1File, "records"));
    }

private slots:
    void init()
    {
        m_prefix = std::make_unique<test::GuiPrefix>();
        QVERIFY(m_prefix->ok());
    }
    void cleanup() { m_prefix.reset(); }

    void controlsHaveTheirNamesAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption"); // null: not checked
        QTest::addColumn<bool>("shown");
        // A null string marks a caption that is not checked, unlike the empty string the frames
        // are checked against.
        const QString none;
        auto row = [](const char* name, const char* kind, const QString& caption, bool shown) {
            QTest::newRow(name) << name << kind << caption << shown;
        };
        // Every control of the design; a caption the logic writes is not the design's to check.
        for (const MainControlDesign& control : MainWindowDesign())
            row(control.name, QtClassOf(control.kind),
                control.textFromLogic ? none : QString(control.caption), control.shown);
        // The four groups have no caption.
        for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4"})
            row(frame, "QGroupBox", "", true);
    }
    void controlsHaveTheirNamesAndCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, shown);
        // Written first, so the controls that depend on a System show as they do with one.
        writeSystem();
        gui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* control = Child(window, name.toUtf8().constData());
        QVERIFY2(control, qPrintable(name));
        QVERIFY(control->inherits(kind.toUtf8().constData()));
        // Captions are checked only on labels, buttons and groups; other kinds are checked for
        // class and visibility alone.
        if (!caption.isNull()) {
            if (auto* label = qobject_cast<QLabel*>(control))
                QCOMPARE(label->text(), caption);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                QCOMPARE(button->text(), caption);
            else if (auto* group = qobject_cast<QGroupBox*>(control))
                QCOMPARE(group->title(), caption);
        }
        QCOMPARE(control->isVisible(), shown);
    }

    void menusHoldTheirItemsInOrder()
    {
        gui::MainWindow window;
        // The menu bar's actions, in order, are the top-level menus.
        const QList<QAction*> bar = window.menuBar()->actions();
        const std::vector<MenuDesign>& menus = MainMenus();
        QCOMPARE(bar.size(), static_cast<qsizetype>(menus.size()));
        for (std::size_t i = 0; i < menus.size(); ++i) {
            QCOMPARE(bar[static_cast<qsizetype>(i)]->menu()->objectName(), menus[i].name);
            QCOMPARE(bar[static_cast<qsizetype>(i)]->text(), menus[i].caption);
        }
        // A work list that starts with the top-level menus and grows with each submenu found in
        // them; an index is used because push_back inside the loop would invalidate a range-for's
        // iterators.
        std::vector<const MenuDesign*> expected;
        for (const MenuDesign& menu : menus)
            expected.push_back(&menu);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const MenuDesign& design = *expected[i];
            auto* menu = Child<QMenu>(window, design.name);
            QVERIFY2(menu, design.name);
            QStringList found, items; // name=caption; "-" for a separator
            for (QAction* action : menu->actions()) {
                // A submenu's entry is named by its menu's object name, since the design names the
                // submenu.
                const QString name =
                    action->menu() ? action->menu()->objectName() : action->objectName();
                found << name + "=" + (action->isSeparator() ? QString("-") : action->text());
            }
            for (const MenuDesign& item : design.items) {
                items << QString(item.name) + "=" + (item.separator() ? "-" : item.caption);
                // An item that is neither a command nor a separator is a submenu, queued here to
                // be checked in turn.
                if (!item.command && !item.separator())
                    expected.push_back(&item);
            }
            QCOMPARE(found, items);
        }
    }

    // An access key leads to one control: no two controls of a window, and no two items of a
    // menu, share one.
    void noWindowHasAnAccessKeyTwice()
    {
        // A recorded backup gives the Restore window an entry to list.
        QVERIFY(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
        test::FakePrompter prompter;
        // Only the prompter is given; the other two services are passed as null.
        gui::MainWindow main({&prompter, nullptr, nullptr});
        gui::CreateSystemWindow create(nullptr, &prompter);
        gui::SelectPathWindow pick(PickMode::CopySystem, DefaultBackupPath);
        gui::RestoreBackupsWindow restore(DefaultBackupPath, false, nullptr, &prompter);
        gui::HelpWindow help;
        gui::AboutWindow about(MakeAboutTexts("1", Distribution::LinuxPackage));
        QStringList shared;
        for (const QWidget* window :
             std::initializer_list<const QWidget*>{&main, &create, &pick, &restore, &help, &about})
            shared << test::SharedAccessKeys(*window);
        QCOMPARE(shared, QStringList());
    }

    void windowLayout()
    {
        gui::MainWindow window;
        QCOMPARE(window.windowTitle(), "Brisel Hard Disk Encryptor");
        QVERIFY(!window.windowIcon().isNull());
        QVERIFY(window.minimumSize() != window.maximumSize()); // sizeable
        QCOMPARE(Child<QListWidget>(window, "List2")->selectionMode(),
                 QAbstractItemView::ExtendedSelection);
        for (const char* name : {"Combo1", "Combo2", "Combo3"}) {
            auto* box = Child<QComboBox>(window, name);
            QVERIFY(box->isEditable());
            // With NoInsert, text typed into a box is not added to its list of items.
            QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        }
        // A fixed size, so the layout comparisons below do not depend on the platform's default
        // size.
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The tree on the left, as high as the groups beside it; the status strip below both.
        const QRect tree = InWindow(Child(window, "DirTree"));
        const QRect folders = InWindow(Child(window, "Frame1"));
        const QRect progress = InWindow(Child(window, "Frame3"));
        const QRect status = InWindow(Child(window, "Frame4"));
        // The tree is left of Frame1 and spans from its top to Frame3's bottom; Frame4 lies below
        // the tree and is at least as wide as the tree and Frame1 together.
        QVERIFY(tree.right() < folders.left());
        QVERIFY(tree.top() <= folders.top());
        QVERIFY(tree.bottom() >= progress.bottom());
        QVERIFY(status.top() > tree.bottom());
        QVERIFY(status.left() <= tree.left());
        QVERIFY(status.right() >= folders.right());
        // The groups stack as Frame1, then Frame2, then Frame3.
        QVERIFY(InWindow(Child(window, "Frame2")).top() > folders.bottom());
        QVERIFY(progress.top() > InWindow(Child(window, "Frame2")).bottom());
    }

    void startupWithoutASystem()
    {
        gui::MainWindow window;
        window.show();
        // No System files are written, so the combo boxes stay empty and disabled.
        QCOMPARE(Child<QLabel>(window, "Label8")->text(), "No System Present");
        for (const char* name : {"Combo1", "Combo2", "Combo3"}) {
            auto* box = Child<QComboBox>(window, name);
            QCOMPARE(box->count(), 0);
            QCOMPARE(box->currentText(), "");
            QVERIFY(!box->isEnabled());
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr); // the arrow is back
    }

    void startupShowsTheSystemSetToOne()
    {
        writeSystem();
        gui::MainWindow window;
        window.show();
        QCOMPARE(Child<QLabel>(window, "Label8")->text(), "System Demo");
        // The counts come from the files writeSystem wrote; each box starts at "1".
        const std::pair<const char*, int> boxes[] = {{"Combo1", 2}, {"Combo2", 3}, {"Combo3", 2}};
        for (const auto& [name, count] : boxes) {
            auto* box = Child<QComboBox>(window, name);
            QCOMPARE(box->count(), count);
            QCOMPARE(box->currentText(), "1");
            QVERIFY(box->isEnabled());
        }
    }

    // The tree and the list, wired: the arrow keys make a folder current, Enter and a double click
    // add it, the Delete key removes the selection, F5 rebuilds the tree, a drop adds folders,
    // and the buttons answer their access keys.
    void treeAndListReachTheLogic()
    {
        for (const char* folder : {"c:\\alpha", "c:\\beta"})
            QVERIFY(platform::CreateFolder(folder).ok());
        QVERIFY(test::GuiPrefix::write("c:\\alpha\\a.txt", "aaaa"));
        QVERIFY(test::GuiPrefix::write("c:\\beta\\b.txt", "b"));
        writeSystem(); // the status line rests on the summary only while a System is in place
        test::FakePrompter prompter;
        gui::MainWindow window({&prompter, nullptr, nullptr});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* tree = Child<QTreeWidget>(window, "DirTree");
        auto* list = Child<QListWidget>(window, "List2");
        auto* status = Child<QLabel>(window, "Label7");
        // The list is empty, so the summary counts no files.
        QVERIFY(status->text().contains("0 Files containing"));
        QTreeWidgetItem* drive = tree->topLevelItem(0);
        QVERIFY(drive);
        QCOMPARE(drive->text(0), "Morvane (C:)");
        tree->setFocus();
        // Making the drive current writes its path into Text1.
        tree->setCurrentItem(drive);
        QCOMPARE(Child<QLineEdit>(window, "Text1")->text(), "C:\\");
        QTest::keyClick(tree, Qt::Key_Right); // expand
        QVERIFY(drive->isExpanded());
        QTest::keyClick(tree, Qt::Key_Down); // the first folder, named as the disk holds it
        QCOMPARE(Child<QLineEdit>(window, "Text1")->text(), "C:\\alpha");
        QTest::keyClick(tree, Qt::Key_Return);
        // Return adds the current folder to the list.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), "C:\\alpha");
        // One file of four bytes, a.txt holding "aaaa".
        QCOMPARE(status->text(), " 1 Files containing 4 bytes (0.00 meg)");

        // The drive's second folder in the tree, after alpha.
        QTreeWidgetItem* beta = drive->child(1);
        QCOMPARE(beta->text(0), "beta");
        const QRect where = tree->visualItemRect(beta);
        // The click makes beta current before the double click adds it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, where.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, where.center());
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), "C:\\beta");

        list->setFocus();
        // Delete removes the selected row, alpha, which leaves beta.
        list->item(0)->setSelected(true);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->count(), 1);
        // The buttons' access keys as Qt reads them are the design's.
        for (const MainControlDesign& control : MainWindowDesign()) {
            if (control.kind == ControlKind::Button)
                QCOMPARE(QKeySequence::mnemonic(Child<QPushButton>(window, control.name)->text())
                             .toString(),
                         "Alt+" + QString(QChar(AccessKey(control.caption))).toUpper());
        }
        Child<QPushButton>(window, "Command4")->click(); // Select All
        QVERIFY(list->item(0)->isSelected());
        Child<QPushButton>(window, "Command5")->click(); // Reset
        QVERIFY(!list->item(0)->isSelected());
        Child<QPushButton>(window, "Command4")->click();
        // Select All followed by Delete empties the list.
        Child<QPushButton>(window, "Command3")->click(); // Delete
        QCOMPARE(list->count(), 0);
        // Beta is still current in the tree, so Add to List puts it back.
        Child<QPushButton>(window, "Command2")->click(); // Add to List: Beta is current
        QCOMPARE(list->count(), 1);
        list->clear();

        // A folder dropped from a file manager; the file beside it is passed over.
        auto* data = new QMimeData;
        // The host path under the prefix that stands for c:\alpha; the window maps it back to
        // "C:\alpha".
        const QString alpha = QString::fromStdString(m_prefix->path() + "/drive_c/alpha");
        data->setUrls({QUrl::fromLocalFile(alpha), QUrl::fromLocalFile(alpha + "/a.txt")});
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // The drop is built first but sent after the drag-enter has been accepted.
        QApplication::sendEvent(list->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QApplication::sendEvent(list->viewport(), &drop);
        delete data;
        // Only the folder is added, not the file inside it.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), "C:\\alpha");

        // F5, with a modifier as well, rebuilds the tree from the drives.
        tree->setFocus();
        // Shift held, to show that a modifier does not stop F5.
        QTest::keyClick(tree, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(tree->topLevelItem(0)->text(0), "Morvane (C:)");
        // The rebuilt tree starts with its drive collapsed.
        QVERIFY(!tree->topLevelItem(0)->isExpanded());
        QVERIFY(prompter.shown.empty());
    }

    // A folder's name may hold a direction override or a control character: the tree and the
    // list show them escaped, and the folder picked is still the one on the disk, which Encrypt
    // then encrypts.
    void namesShowEscapedAndLeadToTheirFolders()
    {
        // Split into two literals so that the hex escape ends before "cod": a hex escape takes
        // every following hex digit, and "c" is one.
        const std::string reversing = "report\xe2\x80\xae"
                                      "cod.exe";
        // Each name is copied into a std::string so that it can be appended to "c:\\".
        for (const std::string name : {"bell\x07", reversing.c_str()})
            QVERIFY(platform::CreateFolder("c:\\" + name).ok());
        QVERIFY(test::GuiPrefix::write("c:\\" + reversing + "\\a.txt", "plain"));
        test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
        test::FakePrompter prompter;
        gui::MainWindow window({&prompter, nullptr, nullptr});
        window.show();
        auto* tree = Child<QTreeWidget>(window, "DirTree");
        auto* list = Child<QListWidget>(window, "List2");
        QTreeWidgetItem* drive = tree->topLevelItem(0);
        QVERIFY(drive);
        tree->setFocus();
        tree->setCurrentItem(drive);
        QTest::keyClick(tree, Qt::Key_Right); // expand
        QStringList shown;
        for (int i = 0; i < drive->childCount(); ++i)
            shown << drive->child(i)->text(0);
        // The control character and the direction override are shown as escapes rather than acted
        // on.
        QCOMPARE(shown, (QStringList{"bell\\x07", "brisel", "report\\u202ecod.exe"}));

        // The third folder is the one with the override.
        tree->setCurrentItem(drive->child(2));
        Child<QPushButton>(window, "Command2")->click(); // Add to List
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), "C:\\report\\u202ecod.exe");
        list->item(0)->setSelected(true);
        Child<QPushButton>(window, "Command6")->click(); // Encrypt
        // The encrypted file appears and the plain file is gone in the folder on the disk, reached
        // through the escaped name shown.
        QVERIFY(platform::FileExists("c:\\" + reversing + "\\brisel1.enc"));
        QVERIFY(!platform::FileExists("c:\\" + reversing + "\\a.txt"));
        QCOMPARE(list->item(0)->text(), "C:\\report\\u202ecod.exe (encrypted)");
    }

    // frmBack: its look, its items, and a Restore that reaches the logic; with nothing recorded
    // it says so and closes.
    void restoreBackupsWindow()
    {
        test::FakePrompter prompter;
        {
            gui::RestoreBackupsWindow empty(DefaultBackupPath, false, nullptr, &prompter);
            empty.show();
            // QTRY_VERIFY waits, because the window says there is nothing and closes only after
            // being shown.
            QTRY_VERIFY(!empty.isVisible());
            QCOMPARE(prompter.shown.size(), std::size_t{1});
            QCOMPARE(prompter.shown[0].title, std::string("No Encryptions"));
        }
        QVERIFY(platform::CreateFolder("c:\\data").ok());
        QVERIFY(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
        // A four-byte copy, which the list entry reports as "4 bytes".
        QVERIFY(test::GuiPrefix::write(std::string(DefaultBackupPath) + "\\brisel1.enc", "copy"));
        gui::RestoreBackupsWindow window(DefaultBackupPath, false, nullptr, &prompter);
        window.show();
        QCOMPARE(window.windowTitle(), "Restore Backup Encryptions");
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(window.font().bold());
        // Every control of the design, the title and the buttons with their captions.
        for (const RestoreBackupsControlDesign& design : RestoreBackupsDesign()) {
            QWidget* control = Child(window, design.name);
            // Each control must exist and be of the design's class; the design name is the failure
            // message.
            QVERIFY2(control && control->inherits(QtClassOf(design.kind)), design.name);
            if (auto* label = qobject_cast<QLabel*>(control))
                QCOMPARE(label->text(), design.caption);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                QCOMPARE(button->text(), design.caption);
        }
        auto* list = Child<QListWidget>(window, "List1");
        QCOMPARE(list->count(), 1);
        // The date is the copy's own, written just now.
        const QString item = list->item(0)->text();
        QVERIFY2(item.startsWith("brisel1.enc  - c:\\data\\   (") &&
                     item.endsWith(", 4 bytes, decrypted)"),
                 qPrintable(item));
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        Child<QPushButton>(window, "Command1")->click();
        Child<QPushButton>(window, "Command4")->click();
        // The encrypted file is back in c:\data, and the second message reports one copy put back.
        QVERIFY(platform::FileExists("c:\\data\\brisel1.enc"));
        QCOMPARE(prompter.shown.size(), std::size_t{2});
        QCOMPARE(prompter.shown[1].text, std::string("1 backup copy was put back."));
        QVERIFY(list->item(0)->text().endsWith(", encrypted)"));
        // The selection is cleared after the restore.
        QVERIFY(list->selectedItems().isEmpty());
        Child<QPushButton>(window, "Command3")->click();
        QVERIFY(!window.isVisible());
    }

    // Encrypt, Decrypt and Stop reach the run's logic; the Stop button is hidden outside a run.
    void cipherButtonsReachTheLogic()
    {
        QVERIFY(platform::CreateFolder("c:\\data").ok());
        QVERIFY(test::GuiPrefix::write("c:\\brisel\\hard\\dirs.dat", "c:\\data\r\n"));
        writeSystem(); // Encrypt and Decrypt need one
        test::FakePrompter prompter;
        gui::MainWindow window({&prompter, nullptr, nullptr});
        window.show();
        // Hidden because no run has started.
        QVERIFY(!Child<QPushButton>(window, "cmdStop")->isVisible());
        QCOMPARE(Child<QPushButton>(window, "cmdStop")->text(), "St&op");
        Child<QPushButton>(window, "Command6")->click();
        Child<QPushButton>(window, "Command7")->click();
        // The prompter records two messages, one for each button, and the first is titled "No
        // Folders Selected".
        QCOMPARE(prompter.shown.size(), std::size_t{2});
        QCOMPARE(prompter.shown[0].title, std::string("No Folders Selected"));
        QVERIFY(prompter.shown[0].text.find("encrypt") != std::string::npos);
        QVERIFY(prompter.shown[1].text.find("decrypt") != std::string::npos);
    }

    void exitAsksThroughTheMessageBoxSeam_data()
    {
        QTest::addColumn<bool>("exitItem");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Exit item, Yes") << true << true;
        QTest::newRow("Exit item, No") << true << false;
        QTest::newRow("close box, Yes") << false << true;
        QTest::newRow("close box, No") << false << false;
    }
    void exitAsksThroughTheMessageBoxSeam()
    {
        QFETCH(bool, exitItem);
        QFETCH(bool, yes);
        test::FakePrompter prompter;
        // Counts the quits the logic asks for.
        test::FakeApplication application;
        gui::MainWindow window({&prompter, nullptr, &application});
        window.show();
        // A decrypted entry in the list is what makes the exit ask first.
        Child<QListWidget>(window, "List2")->addItem("c:\\data (decrypted)");
        // The prompter answers its next question with Yes or No, as the row says.
        prompter.script = {yes ? ui::Answer::Yes : ui::Answer::No};

        bool closed = false;
        if (exitItem)
            Child<QAction>(window, "fleext")->trigger();
        else
            closed = window.close();

        QCOMPARE(prompter.shown.size(), std::size_t(1));
        QCOMPARE(prompter.shown[0],
                 (ui::Message{"There is a decrypted folder currently on your computer.  Do you "
                              "wish to continue to Exit?",
                              "Exit Confirmation", ui::Icon::None, ui::Buttons::YesNo}));
        // For example, "Exit item, Yes" gives one quit and no close, while "close box, Yes" gives
        // a close and no quit.
        QCOMPARE(application.quits, exitItem && yes ? 1 : 0);
        QCOMPARE(closed, !exitItem && yes);
        QCOMPARE(window.isVisible(), !closed);
    }

    void exitWithoutDecryptedFoldersAsksNothing()
    {
        test::FakePrompter prompter;
        test::FakeApplication application;
        gui::MainWindow window({&prompter, nullptr, &application});
        window.show();
        // Only an encrypted entry is listed, so the exit asks nothing and quits once.
        Child<QListWidget>(window, "List2")->addItem("c:\\data (encrypted)");
        Child<QAction>(window, "fleext")->trigger();
        QVERIFY(prompter.shown.empty());
        QCOMPARE(application.quits, 1);
    }

    void helpShowsEachPageCentredInANewWindow()
    {
        // Pages in the application folder come first; the others are found beside the program.
        QVERIFY(test::GuiPrefix::write("c:\\brisel\\hard\\over.htm",
                                       "<html><head><title>Local overview</title></head></html>"));
        gui::MainWindow window;
        window.show();
        auto* name = Child<QLabel>(window, "Label8");
        const QString before = name->text();

        // Each menu item and the document title its page must show.
        const struct {
            const char* item;
            const char* title;
        } pages[] = {{"hlpOver", "Local overview"},
                     {"hlpsys", "System Control Files"},
                     {"hlpenc", "Encrypting Folders"},
                     {"hlpdec", "Decrypting Folders"}};
        for (const auto& [item, title] : pages) {
            QString shown;
            bool placed = false;
            // A failed check inside the inspecting lambda returns only from the lambda, so the
            // results are copied out into placed and shown and checked after the window is closed.
            QVERIFY2(WithModalWindow(
                         [&] { Child<QAction>(window, item)->trigger(); },
                         [&](QWidget* help) {
                             QCOMPARE(help->objectName(), "frmHelp");
                             QCOMPARE(help->windowTitle(), "Help");
                             // Not maximised: most of the screen, in its middle.
                             const QRect screen = help->screen()->availableGeometry();
                             const QRect frame = help->geometry();
                             // For a screen 1000 pixels wide, the frame's width must be from 750
                             // to 999, and its centre within 2 pixels of the screen's.
                             placed = !help->isMaximized() && frame.width() < screen.width() &&
                                      frame.width() >= screen.width() * 3 / 4 &&
                                      frame.height() >= screen.height() * 3 / 4 &&
                                      (frame.center() - screen.center()).manhattanLength() <= 2;
                             auto* browser = Child<QTextBrowser>(*help, "WebBrowser1");
                             QVERIFY(browser);
                             shown = browser->documentTitle();
                             // Back is disabled on the first page opened.
                             QVERIFY(!Child<QPushButton>(*help, "cmdBack")->isEnabled());
                         }),
                     item);
            QVERIFY(placed);
            QCOMPARE(shown, title);
        }
        QCOMPARE(name->text(), before); // coming back changed nothing
    }

    // Back leads along the links followed, and is enabled only while there is a page to go
    // back to.
    void helpBackReturnsToThePageBefore()
    {
        QVERIFY(test::GuiPrefix::write(
            "c:\\brisel\\hard\\over.htm",
            "<html><head><title>First</title></head><a href=\"next.htm\">next</a></html>"));
        QVERIFY(test::GuiPrefix::write("c:\\brisel\\hard\\next.htm",
                                       "<html><head><title>Second</title></head></html>"));
        gui::MainWindow window;
        window.show();
        QStringList titles;
        QList<bool> backEnabled;
        QVERIFY(WithModalWindow([&] { Child<QAction>(window, "hlpOver")->trigger(); },
                                [&](QWidget* help) {
                                    auto* browser = Child<QTextBrowser>(*help, "WebBrowser1");
                                    auto* back = Child<QPushButton>(*help, "cmdBack");
                                    QCOMPARE(back->text(), "&Back");
                                    auto note = [&] {
                                        titles << browser->documentTitle();
                                        backEnabled << back->isEnabled();
                                    };
                                    note();
                                    // Resolved against the current page, so next.htm is looked for
                                    // in the same folder as over.htm.
                                    browser->setSource(
                                        browser->source().resolved(QUrl("next.htm")));
                                    note();
                                    back->click();
                                    note();
                                }));
        QCOMPARE(titles, QStringList({"First", "Second", "First"}));
        // Back is enabled only on the second page and disabled again after returning.
        QCOMPARE(backEnabled, QList<bool>({false, true, false}));
    }

    void aboutHasAnOkButton()
    {
        gui::MainWindow window;
        window.show();
        bool closedByOk = false;
        QVERIFY(WithModalWindow(
            [&] { Child<QAction>(window, "hlpabt")->trigger(); },
            [&](QWidget* about) {
                QCOMPARE(about->objectName(), "frmAbout");
                QCOMPARE(about->windowTitle(), "About Brisel Hard Disk Encryptor");
                const auto buttons = about->findChildren<QAbstractButton*>();
                QCOMPARE(buttons.size(), 1);
                // Ampersands are removed from the button text before it is compared with the
                // design caption.
                QCOMPARE(buttons[0]->text().remove('&'), DesignOf(AboutRole::OkButton).caption);
                QVERIFY(Child(*about, DesignOf(AboutRole::OkButton).name));
                const auto flags = about->windowFlags();
                QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
                QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
                QVERIFY(flags & Qt::WindowCloseButtonHint);
                QCOMPARE(about->minimumSize(), about->maximumSize());
                auto* name = Child<QLabel>(*about, "Label1");
                QCOMPARE(name->text(), "Brisel Hard Disk Encryptor");
                QVERIFY(name->font().bold() && name->font().italic());
                QCOMPARE(name->font().pointSize(), 18);
                // Every label of the design shows a text, centred or not as the design has it.
                for (const AboutControlDesign& design : AboutDesign()) {
                    if (design.kind != ControlKind::Label)
                        continue;
                    auto* label = Child<QLabel>(*about, design.name);
                    QVERIFY2(label && !label->text().isEmpty(), design.name);
                    // Each label's horizontal centring must be as the design says.
                    QCOMPARE(label->alignment().testFlag(Qt::AlignHCenter), design.centred);
                }
                // Five line breaks: Label4 shows six lines.
                QCOMPARE(Child<QLabel>(*about, "Label4")->text().count('\n'), 5);
                buttons[0]->click();
                // Read just after the click, so the window must have closed as a result of it.
                closedByOk = !about->isVisible();
            }));
        QVERIFY(closedByOk);
    }

    void laterActivationsChangeNothing()
    {
        writeSystem();
        gui::MainWindow window;
        window.show();
        auto* combo = Child<QComboBox>(window, "Combo2");
        // State the user made, and a changed System name on disk; neither activation nor hiding
        // and showing the window again may read the files anew.
        combo->setEditText("3");
        Child<QListWidget>(window, "List2")->addItem("c:\\data");
        QVERIFY(test::GuiPrefix::write(SystemPaths().sysName, "Changed\r\n"));

        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &activate);
        window.hide();
        window.show();

        QCOMPARE(Child<QLabel>(window, "Label8")->text(), "System Demo");
        QCOMPARE(combo->currentText(), "3");
        QCOMPARE(Child<QListWidget>(window, "List2")->count(), 1);
        // The name box stays hidden.
        QVERIFY(Child(window, "Text1")->isHidden());
    }

    // The System menu and Change Backup Path reach the logic, which opens its windows through
    // the Dialogs service.
    void systemMenuAndChangeBackupPathReachTheLogic()
    {
        writeSystem(); // Copy needs one
        test::FakePrompter prompter;
        test::FakeDialogs dialogs;
        gui::MainWindow window({&prompter, &dialogs, nullptr});
        window.show();
        // All five items are enabled once a System is in place.
        for (const char* name : {"flechgpth", "syscop", "syscre", "sysdel", "sysres"})
            QVERIFY2(Child<QAction>(window, name)->isEnabled(), name);

        // The one path the fake dialogs hand back, taken by Change Backup Path.
        dialogs.picks = {"c:\\data"};
        Child<QAction>(window, "flechgpth")->trigger();
        QCOMPARE(window.logic().backupPath(), "c:\\data");
        Child<QAction>(window, "syscop")->trigger();
        Child<QAction>(window, "syscre")->trigger();
        // Restore runs only while k1.dat lists no K1 files.
        QVERIFY(test::GuiPrefix::write(SystemPaths().k1Dat, " 0\r\n"));
        Child<QAction>(window, "sysres")->trigger();
        // Each entry gives the window opened, with its pick mode and start path; after the backup
        // path changes, Copy and Restore open at "c:\data".
        QCOMPARE(dialogs.opened,
                 (std::vector<std::string>{"Select Path 3 c:\\brisel\\hard\\backup",
                                           "Select Path 1 c:\\data", "Create System",
                                           "Select Path 2 c:\\data"}));
        QVERIFY(prompter.shown.empty());

        Child<QAction>(window, "sysdel")->trigger();
        // Delete System reports "No Directory" and then "Aborted".
        QCOMPARE(prompter.shown.size(), std::size_t(2));
        QCOMPARE(prompter.shown[0].title, "No Directory");
        QCOMPARE(prompter.shown[1].title, "Aborted");
    }

    // A window that closes itself after its own box (Create System with a System in place) gives
    // the keyboard back to the main window, to the widget that had it, whichever window the
    // window manager activates when it closes.
    void focusComesBackAfterAWindowThatClosesItself()
    {
        writeSystem();
        gui::MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* list = Child<QListWidget>(window, "List2");
        list->setFocus();
        // QTRY_COMPARE waits until the focus has really moved.
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QString seen;
        // The message box runs modally inside the trigger call, so a repeating timer finds it,
        // notes its title and clicks OK to let the call return.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            seen = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        poll.start(10);
        QWidget stray;
        ActivatesAnotherOnClose manager("frmCreate", stray);
        // Filters events for the whole application, so it sees frmCreate's Hide; it is removed as
        // soon as the trigger call returns.
        qApp->installEventFilter(&manager);
        Child<QAction>(window, "syscre")->trigger();
        qApp->removeEventFilter(&manager);
        QCOMPARE(seen, "System in Place");
        // The main window is active again, and the list has the focus back, even though the filter
        // activated the stray window.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_COMPARE(QApplication::focusWidget(), list);
    }

    // File > Wipe Plain Files: a checkable item that shows and changes what wipe.dat keeps.
    void wipePlainFilesIsACheckableItem()
    {
        // A "1" in wipe.dat makes the item start checked.
        QVERIFY(test::GuiPrefix::write("c:\\brisel\\hard\\wipe.dat", "1\r\n"));
        gui::MainWindow window;
        auto* wipe = Child<QAction>(window, "flewipe");
        QVERIFY(wipe->isCheckable());
        QVERIFY(wipe->isChecked());
        // Each trigger flips the item and the logic's setting along with it.
        wipe->trigger();
        QVERIFY(!wipe->isChecked());
        QVERIFY(!window.logic().wipePlainFiles());
        wipe->trigger();
        QVERIFY(window.logic().wipePlainFiles());
    }

    // The real windows open modally over the main window, built afresh each time.
    void systemWindowsOpenModally()
    {
        // A folder under the backup folder, so the list shows ".." and "old".
        QVERIFY(platform::CreateFolder("c:\\brisel\\hard\\backup\\old").ok());
        gui::MainWindow window;
        window.show();
        QVERIFY(WithModalWindow([&] { Child<QAction>(window, "syscre")->trigger(); },
                                [](QWidget* create) {
                                    QCOMPARE(create->objectName(), "frmCreate");
                                    // Text1 holds the value the logic writes on opening.
                                    QCOMPARE(Child<QLineEdit>(*create, "Text1")->text(), "10");
                                }));
        writeSystem(); // Copy needs one, Create none
        QVERIFY(WithModalWindow([&] { Child<QAction>(window, "syscop")->trigger(); },
                                [](QWidget* pick) {
                                    QCOMPARE(pick->objectName(), "frmGetPath");
                                    // Copy System shows New Folder.
                                    QVERIFY(!Child(*pick, "Command3")->isHidden());
                                }));

        // Change Backup Path opens at the backup folder; the folder set is the new one.
        QVERIFY(WithModalWindow([&] { Child<QAction>(window, "flechgpth")->trigger(); },
                                [](QWidget* pick) {
                                    QVERIFY(Child(*pick, "Command3")->isHidden());
                                    auto* folders = Child<QListWidget>(*pick, "Dir1");
                                    QCOMPARE(folders->count(), 2);
                                    QCOMPARE(folders->item(0)->text(), "..");
                                    // The signal is emitted directly, which opens "old" as a
                                    // double click would, without any mouse events.
                                    emit folders->itemDoubleClicked(folders->item(1));
                                    Child<QPushButton>(*pick, "Command2")->click();
                                }));
        // Compared in lower case, so the drive letter's case does not matter.
        QCOMPARE(QString::fromStdString(window.logic().backupPath()).toLower(),
                 "c:\\brisel\\hard\\backup\\old");
    }
};

QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
