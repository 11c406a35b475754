// The Create System and Select Path windows on the offscreen platform: every control by its
// name, what the window shows when it opens, and that clicks, keys and focus reach the logic.
// The logic itself is tested against the in-memory controls (tests/keysystem,
// tests/selection).

#include "GuiPrefix.h"
#include "QtClassOf.h"
#include "gui/CreateSystemWindow.h"
#include "gui/SelectPathWindow.h"
#include "keysystem/SystemFiles.h"
#include "platform/FolderListing.h"
#include "support/CreateSystemOpening.h"
#include "support/FakeControls.h"
#include "windowlogic/CreateSystemDesign.h"
#include "windowlogic/CreateSystemLogic.h"
#include "windowlogic/SelectPathDesign.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <memory>

using namespace morvane;

namespace
{

// findChild searches all descendants by object name; a missing control yields null and a warning
// naming it, so the failing check that follows can be traced to the control.
template <class T = QWidget> T* Child(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        qWarning("no control %s", qPrintable(name));
    return child;
}

// What a label shows, without the break opportunities a path label puts after backslashes.
QString Shown(const QLabel* label)
{
    // Every such character in the text is removed, not only those after a backslash.
    return label->text().remove(QChar(0x200B));
}

// Shown and active, so that clicks move the keyboard focus as they do on a desktop.
bool ShowActive(QWidget& window)
{
    // Activation is asked for explicitly because showing alone does not make the window active;
    // false means it did not become active within QTest's default wait.
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The access keys of the window's buttons, in the order given; each must be unique in the window.
QStringList AccessKeys(const QWidget& window, const QStringList& buttons)
{
    // The keys of the named buttons come first, in their order: a caption marking C gives "Alt+C",
    // and one with no mark gives an empty string.
    QStringList keys;
    for (const QString& name : buttons)
        keys << QKeySequence::mnemonic(window.findChild<QAbstractButton*>(name)->text()).toString();
    // Then the keys of every button in the window; removeDuplicates returns how many it dropped,
    // so two captions marking the same letter append the marker, and a comparison with the
    // expected list then fails.
    QStringList all;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        all << QKeySequence::mnemonic(button->text()).toString();
    all.removeAll(QString());
    if (all.removeDuplicates() != 0)
        keys << "duplicate access key";
    return keys;
}

// The dialog flags of a window without minimise and maximise buttons.
bool HasNoMinMax(const QWidget& window)
{
    // Without the customise hint Qt keeps the default title-bar buttons, so that hint is required
    // along with the absence of the two others.
    const auto flags = window.windowFlags();
    return !(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint) &&
           (flags & Qt::CustomizeWindowHint);
}

bool CentredOnScreen(const QWidget& window)
{
    // Frame centre against the centre of the available screen area; an offset of (1, 1) has length
    // 2 and passes, while (2, 1) has length 3 and fails.
    const QPoint offset =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 2;
}

// The mouse events that a click, or a double click, on an item delivers to the list.  They are
// sent directly: the test's synthesized clicks would otherwise pair up into double clicks by
// their timing.
void ClickItem(QListWidget* list, const QString& text, bool twice)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    // The item must be found exactly once; its text is the failure message.
    QVERIFY2(found.size() == 1, qPrintable(text));
    QWidget* viewport = list->viewport();
    // Event positions are in viewport coordinates, matching visualItemRect, and the events go to
    // the viewport, which handles the list's mouse input.
    const QPointF at = list->visualItemRect(found[0]).center();
    const QPointF global = viewport->mapToGlobal(at);
    // Each event names the left button as the one that changed, and `held` gives the buttons still
    // down after it: the left button on a press, none on a release.
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Press, release, double-click and release is the order in which Qt itself delivers a double
    // click.
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

// The five line edits of Create System, each of which is emptied by a click.
const char* const Boxes[] = {"Text8", "Text1", "Text2", "Text4", "Text7"};

} // namespace

class SystemWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Made in init and destroyed in cleanup, so each test function and each data row gets its own.
    std::unique_ptr<test::GuiPrefix> m_prefix;

    // Used to prove that a window wrote no System file.
    static bool systemFolderEmpty() { return platform::ListFiles(SystemFolder).empty(); }

private slots:
    // Runs before every test function and data row; the two folders are what Select Path lists
    // under c:\data.
    void init()
    {
        m_prefix = std::make_unique<test::GuiPrefix>();
        QVERIFY(m_prefix->ok());
        QVERIFY(platform::CreateFolder("c:\\data\\Reports").ok());
        QVERIFY(platform::CreateFolder("c:\\data\\Plans").ok());
    }
    void cleanup()
    {
        QCOMPARE(QApplication::overrideCursor(), nullptr); // every window left the arrow
        // Reset only after the cursor check, so the check sees the state the window left behind.
        m_prefix.reset();
    }

    // ---- frmCreate ----

    void createControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        // Every control of the design; a box holds the default the logic writes as it opens.
        for (const CreateSystemControlDesign& design : CreateSystemDesign()) {
            // Boxes hold what the logic writes on opening, taken from the test's table for that
            // role; every other control holds its design caption.
            const char* text =
                design.textFromLogic ? test::OpeningText(design.role) : design.caption;
            QTest::newRow(design.name)
                << design.name << QtClassOf(design.kind, "QAbstractButton") << text << design.shown;
        }
    }
    void createControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        gui::CreateSystemWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* control = Child(window, name);
        QVERIFY(control);
        // inherits takes the class name as a C string; the UTF-8 copy lives until the end of the
        // full expression.
        QVERIFY(control->inherits(kind.toUtf8().constData()));
        // Only labels, line edits and buttons carry text to compare; the progress bar is checked
        // for class, visibility and bold font alone.
        if (auto* label = qobject_cast<QLabel*>(control))
            QCOMPARE(label->text(), text);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            QCOMPARE(box->text(), text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), text);
        QCOMPARE(control->isVisible(), shown);
        QVERIFY(control->font().bold());
    }

    void createWindowFrame()
    {
        gui::CreateSystemWindow window;
        QCOMPARE(window.objectName(), "frmCreate");
        QCOMPARE(window.windowTitle(), "Create System");
        QVERIFY(HasNoMinMax(window));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        // The default button is the one Enter presses; enterPressesCreate relies on this.
        QVERIFY(Child<QPushButton>(window, "Command2")->isDefault());
        QVERIFY(!Child<QPushButton>(window, "Command1")->isDefault());
        // The access keys are those the design's captions mark: Create's and Exit's.
        QStringList buttons, keys;
        for (const CreateSystemControlDesign& design : CreateSystemDesign()) {
            // AccessKey gives 0 for a caption that marks no key, which skips it; the letter is
            // upper-cased because that is how QKeySequence spells the key, as in "Alt+C".
            if (const char key = AccessKey(design.caption)) {
                buttons << design.name;
                keys << "Alt+" + QString(QChar(key)).toUpper();
            }
        }
        QCOMPARE(AccessKeys(window, buttons), keys);
        QVERIFY(Child<QRadioButton>(window, "Option1")->isChecked());
        // The alignment is masked so that only horizontal centring is compared, whatever vertical
        // flags the label also has.
        QCOMPARE(Child<QLabel>(window, "Label13")->alignment() & Qt::AlignHCenter,
                 Qt::AlignHCenter);
        QCOMPARE(Child<QLabel>(window, "Label16")->alignment() & Qt::AlignHCenter,
                 Qt::AlignHCenter);
        auto* bar = Child<QProgressBar>(window, "ProgressBar1");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(CentredOnScreen(window));
        // The name, the bar and Label16 span the window; the options stand beside Text7.
        const int width = window.width();
        // Integer arithmetic: a window 400 pixels wide needs a bar wider than 300.
        QVERIFY(bar->width() > width * 3 / 4);
        QVERIFY(Child(window, "Label16")->width() > width * 3 / 4);
        const QRect number3 = Child(window, "Text7")->geometry();
        for (const char* option : {"Option1", "Option2", "Option3"}) {
            // Each option begins right of Text7 and overlaps it vertically, so they stand in the
            // same band.
            const QRect place = Child(window, option)->geometry();
            QVERIFY(place.left() > number3.right());
            QVERIFY(place.top() < number3.bottom() && place.bottom() > number3.top());
        }
        // Text2 begins past Text1's right edge, so the two sit side by side.
        QVERIFY(Child(window, "Text2")->geometry().left() >
                Child(window, "Text1")->geometry().right());
    }

    void clickIntoABoxEmptiesIt_data()
    {
        QTest::addColumn<QString>("box");
        for (const char* box : Boxes)
            QTest::newRow(box) << box;
    }
    void clickIntoABoxEmptiesIt()
    {
        QFETCH(QString, box);
        gui::CreateSystemWindow window;
        QVERIFY(ShowActive(window));
        auto* edit = Child<QLineEdit>(window, box);
        edit->setText("typed by the user");
        QTest::mouseClick(edit, Qt::LeftButton);
        // The text set in code is gone after the click.
        QCOMPARE(edit->text(), "");
        // Every click, also into the box that already has the focus.
        QTest::keyClicks(edit, "42");
        // By now this box already has the focus, so this click empties it without any change of
        // focus.
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(edit->text(), "");
    }

    void leavingAnEmptyBoxPutsItsDefault_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("left"); // the text after leaving it empty
        QTest::newRow("Text1") << "Text1"
                               << "10";
        QTest::newRow("Text2") << "Text2"
                               << "Omra";
        QTest::newRow("Text4") << "Text4"
                               << "100";
        QTest::newRow("Text7") << "Text7"
                               << "100";
        // Text8 has no default, so it stays empty.
        QTest::newRow("Text8") << "Text8"
                               << "";
    }
    void leavingAnEmptyBoxPutsItsDefault()
    {
        QFETCH(QString, box);
        QFETCH(QString, left);
        gui::CreateSystemWindow window;
        QVERIFY(ShowActive(window));
        auto* edit = Child<QLineEdit>(window, box);
        // The box clicked to take the focus away: Text1 when the box under test is Text8, Text8
        // otherwise.
        auto* other = Child<QLineEdit>(window, box == "Text8" ? "Text1" : "Text8");
        // This click empties the box, so the next click leaves it empty and puts its default in.
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(edit->text(), left);

        // A box left with a text keeps it.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, "7");
        // Leaving by Tab keeps a typed text just as leaving by a click would.
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->text(), "7");
    }

    void optionsFormOneGroupThatSetsTheStyle()
    {
        gui::CreateSystemWindow window;
        QVERIFY(ShowActive(window));
        // Option1 is already checked when the window opens (see createWindowFrame), so the clicks
        // go from High to Low, and each one moves the check away from the option checked last.
        const std::pair<const char*, KeyStyle> options[] = {
            {"Option3", KeyStyle::High}, {"Option2", KeyStyle::Medium}, {"Option1", KeyStyle::Low}};
        for (const auto& [name, style] : options) {
            QTest::mouseClick(Child<QRadioButton>(window, name), Qt::LeftButton);
            QCOMPARE(window.logic().style(), style);
            for (const char* other : {"Option1", "Option2", "Option3"})
                QCOMPARE(Child<QRadioButton>(window, other)->isChecked(), other == name);
        }
    }

    void exitClosesWithoutWriting()
    {
        // Messages the window would show are recorded here instead; an empty record means no box
        // appeared.
        test::FakePrompter prompter;
        gui::CreateSystemWindow window(nullptr, &prompter);
        QVERIFY(ShowActive(window));
        Child<QLineEdit>(window, "Text8")->setText("Kept nowhere");
        QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.systemCreated());
        QVERIFY(prompter.shown.empty());
        QVERIFY(systemFolderEmpty());
    }

    // Create writes the System and closes the window; while it generates, nothing of the window
    // takes input and the busy pointer shows.
    void createWritesTheSystemWithTheWindowLocked()
    {
        test::FakePrompter prompter;
        gui::CreateSystemWindow window(nullptr, &prompter);
        QVERIFY(ShowActive(window));
        const std::pair<const char*, const char*> entries[] = {
            {"Text8", "Test"}, {"Text1", "2"}, {"Text2", "3"}, {"Text4", "2"}, {"Text7", "2"}};
        for (const auto& [box, text] : entries)
            Child<QLineEdit>(window, box)->setText(text);
        Child<QRadioButton>(window, "Option2")->click();

        // Every control that takes input; each must be disabled at every progress step and enabled
        // again afterwards.
        const char* const inputs[] = {"Text8",   "Text1",   "Text2",   "Text4",    "Text7",
                                      "Option1", "Option2", "Option3", "Command2", "Command1"};
        int progress = 0;
        int lockedWhileGenerating = 0;
        // valueChanged fires at each step of the generation; each firing counts the step and
        // counts it as locked only when the wait cursor is the override and every input is
        // disabled.
        connect(Child<QProgressBar>(window, "ProgressBar1"), &QProgressBar::valueChanged, this,
                [&] {
                    ++progress;
                    bool locked = QApplication::overrideCursor() &&
                                  QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                    for (const char* input : inputs)
                        locked = locked && !Child(window, input)->isEnabled();
                    lockedWhileGenerating += locked ? 1 : 0;
                });
        QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);

        QVERIFY(progress > 0);
        // Every step was taken with the window locked: three steps give three locked counts.
        QCOMPARE(lockedWhileGenerating, progress);
        QCOMPARE(prompter.shown,
                 (std::vector<ui::Message>{{"New System has been created.", "New System in Place",
                                            ui::Icon::Information}}));
        QVERIFY(window.systemCreated());
        QVERIFY(!window.isVisible());
        // Enabled again even though the window is hidden by now.
        for (const char* input : inputs)
            QVERIFY2(Child(window, input)->isEnabled(), input);
        const auto& paths = SystemPaths();
        // The System's files plus K102.bin, one of the K1 files.
        for (const std::string& file : {paths.sysName, paths.sysDepth, paths.k1Dat, paths.k2Dat,
                                        paths.k3Bin, std::string(SystemFolder) + "K102.bin"})
            QVERIFY2(platform::FileExists(file), file.c_str());
    }

    // Enter presses the default button: a refusal leaves the window open and usable, with what
    // the user typed.
    void enterPressesCreate()
    {
        test::FakePrompter prompter;
        gui::CreateSystemWindow window(nullptr, &prompter);
        QVERIFY(ShowActive(window));
        auto* depth = Child<QLineEdit>(window, "Text2");
        QTest::mouseClick(depth, Qt::LeftButton);
        QTest::keyClicks(depth, "25");
        // Return in a box presses the default Create button; with no System name the logic refuses
        // with the message below.
        QTest::keyClick(depth, Qt::Key_Return);
        QCOMPARE(prompter.shown, (std::vector<ui::Message>{{"Missing System Name", "No System Name",
                                                            ui::Icon::Information}}));
        QVERIFY(window.isVisible());
        QVERIFY(!window.systemCreated());
        // The refusal keeps what was typed and leaves the focus in the box.
        QCOMPARE(depth->text(), "25");
        QVERIFY(depth->isEnabled());
        QVERIFY(depth->hasFocus());
        QVERIFY(systemFolderEmpty());
    }

    void aSystemInPlaceClosesTheWindowOnceShown_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("k2.dat in place") << true;
        QTest::newRow("no System") << false;
    }
    void aSystemInPlaceClosesTheWindowOnceShown()
    {
        QFETCH(bool, inPlace);
        // Only k2.dat is written, and that is enough for the window to report a System in place.
        if (inPlace)
            QVERIFY(test::GuiPrefix::write(SystemPaths().k2Dat, "k2 record\r\n"));
        test::FakePrompter prompter;
        gui::CreateSystemWindow window(nullptr, &prompter);
        // Building the window shows no box; the check waits for the window to be shown.
        QVERIFY2(prompter.shown.empty(), "nothing before the window shows");
        window.show();
        // Lets the events that showing posts run, so the check has happened before the messages
        // are counted.
        QApplication::processEvents();
        QCOMPARE(prompter.shown.size(), std::size_t(inPlace ? 1 : 0));
        if (inPlace) {
            QCOMPARE(prompter.shown[0].title, "System in Place");
            QCOMPARE(prompter.shown[0].icon, ui::Icon::Critical);
        }
        QCOMPARE(window.isVisible(), !inPlace);
        // Shown again (as after another window covered it): the check does not repeat.
        window.hide();
        window.show();
        QApplication::processEvents();
        QCOMPARE(prompter.shown.size(), std::size_t(inPlace ? 1 : 0));
    }

    // ---- frmGetPath ----

    void getPathControls_data()
    {
        QTest::addColumn<int>("mode");
        // The integers are cast to PickMode; the row names give the mode of each value.
        QTest::newRow("Copy System") << 1;
        QTest::newRow("Restore System") << 2;
        QTest::newRow("Change Backup Path") << 3;
    }
    void getPathControls()
    {
        QFETCH(int, mode);
        // The start path is passed as given, but only mode 3 is expected to show it unchanged.
        gui::SelectPathWindow window(static_cast<PickMode>(mode), "c:\\data");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), "frmGetPath");
        QCOMPARE(window.windowTitle(), "Select Path");
        QVERIFY(HasNoMinMax(window));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(CentredOnScreen(window));

        auto* path = Child<QLabel>(window, "Label1");
        QVERIFY(path->wordWrap());
        auto* drives = Child<QComboBox>(window, "Drive1");
        QVERIFY(!drives->isEditable());
        // The current drive's text is the first two characters of the path, lower-cased: "C:\data"
        // gives "c:".
        QCOMPARE(drives->count(), 3);
        QCOMPARE(drives->currentText(), Shown(path).left(2).toLower());
        QVERIFY(Child<QListWidget>(window, "Dir1")->isVisible());
        if (mode == 3)
            QCOMPARE(Shown(path), "c:\\data");
        // Every control of the design, as the window opens: New Folder only where the mode
        // makes folders; the buttons bold, each with its access key.
        QStringList buttons, keys;
        for (const SelectPathControlDesign& design : SelectPathDesign()) {
            QWidget* control = Child(window, design.name);
            // New Folder is visible only for mode 1, whatever the design's own flag says.
            const bool shown =
                design.role == SelectPathRole::NewFolderButton ? mode == 1 : design.shown;
            QCOMPARE(control->isVisible(), shown);
            QCOMPARE(control->font().bold(), design.bold);
            if (design.kind == ControlKind::Button) {
                QCOMPARE(Child<QPushButton>(window, design.name)->text(), design.caption);
                buttons << design.name;
                // Every button caption of this design is taken to mark a key.
                keys << "Alt+" + QString(QChar(AccessKey(design.caption))).toUpper();
            } else if (design.kind == ControlKind::Label && !design.textFromLogic) {
                QCOMPARE(Child<QLabel>(window, design.name)->text(), design.caption);
            }
        }
        QCOMPARE(AccessKeys(window, buttons), keys);
        // Label1 runs along the bottom, under the lists and the buttons.
        const QRect bottom = path->geometry();
        // Label1's top lies below the bottoms of Dir1 and Command1, and it spans more than three
        // quarters of the window.
        QVERIFY(bottom.top() > Child(window, "Dir1")->geometry().bottom());
        QVERIFY(bottom.top() > Child(window, "Command1")->geometry().bottom());
        QVERIFY(bottom.width() > window.width() * 3 / 4);
    }

    void doubleClickOpensAFolderAndSingleClickDoesNot()
    {
        gui::SelectPathWindow window(PickMode::BackupFolder, "c:\\data");
        QVERIFY(ShowActive(window));
        auto* list = Child<QListWidget>(window, "Dir1");
        auto* path = Child<QLabel>(window, "Label1");
        // The ".." entry plus the two folders made in init.
        QCOMPARE(list->count(), 3); // "..", Plans, Reports

        // A single click neither changes the path nor refills the list.
        ClickItem(list, "Reports", false);
        QCOMPARE(Shown(path), "c:\\data");
        QCOMPARE(list->count(), 3);

        ClickItem(list, "Reports", true);
        QCOMPARE(Shown(path), "c:\\data\\Reports");
        // Reports holds no folders, so only ".." remains.
        QCOMPARE(list->count(), 1);
        ClickItem(list, "..", true);
        QCOMPARE(Shown(path), "c:\\data");

        // Enter opens the highlighted folder, as a double click does.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(Shown(path), "c:\\data\\Plans");
        QVERIFY(window.isVisible());
    }

    void enterInTheNameBoxCreatesTheFolder()
    {
        // A window given an empty start path opens where the working folder is, so the working
        // folder is moved to c:\data only while the window is built and is put back straight
        // after.
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QString::fromStdString(*platform::HostPath("c:\\data"))));
        gui::SelectPathWindow window(PickMode::CopySystem, "");
        QVERIFY(QDir::setCurrent(working));
        QVERIFY(ShowActive(window));
        auto* name = Child<QLineEdit>(window, "Text1");

        // Command3 shows the name box with its label and gives it the focus.
        QTest::mouseClick(Child<QPushButton>(window, "Command3"), Qt::LeftButton);
        QVERIFY(name->isVisible());
        QVERIFY(Child(window, "Label2")->isVisible());
        QVERIFY(name->hasFocus());
        QTest::keyClicks(name, "Keys");
        // Return here makes the folder instead of pressing a button: the window stays open and
        // nothing is picked.
        QTest::keyClick(name, Qt::Key_Return);

        QVERIFY(platform::FolderExists("c:\\data\\Keys"));
        // The label spells the drive with a capital letter here, unlike the windows opened with
        // "c:\data".
        QCOMPARE(Shown(Child<QLabel>(window, "Label1")), "C:\\data\\Keys");
        QVERIFY(Child<QListWidget>(window, "Dir1")->findItems("Keys", Qt::MatchExactly).size() ==
                1);
        QVERIFY(name->isHidden());
        QVERIFY2(window.isVisible(), "Enter pressed no button");
        QCOMPARE(window.pickedPath(), "");
    }

    void setAndCancelResults_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("picked");
        // Only Set gives back a path; the other three ways out give an empty one.
        QTest::newRow("Set") << "Set"
                             << "c:\\data\\Plans";
        QTest::newRow("Cancel") << "Cancel"
                                << "";
        QTest::newRow("close box") << "close box"
                                   << "";
        QTest::newRow("Escape") << "Escape"
                                << "";
    }
    void setAndCancelResults()
    {
        QFETCH(QString, how);
        QFETCH(QString, picked);
        gui::SelectPathWindow window(PickMode::BackupFolder, "c:\\data");
        QVERIFY(ShowActive(window));
        // The double click opens Plans, so the path is "c:\data\Plans" before the window is left.
        ClickItem(Child<QListWidget>(window, "Dir1"), "Plans", true);
        if (how == "Set")
            QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
        else if (how == "Cancel")
            QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
        else if (how == "close box")
            QVERIFY(window.close());
        else
            QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(QString::fromStdString(window.pickedPath()), picked);
    }

    void pickingADriveOpensItsRoot()
    {
        // A second drive with one folder, so picking that drive shows a root with something in it.
        QVERIFY(platform::CreateFolder("h:\\Documents").ok());
        gui::SelectPathWindow window(PickMode::BackupFolder, "c:\\data");
        QVERIFY(ShowActive(window));
        auto* path = Child<QLabel>(window, "Label1");
        QVERIFY(path->wordWrap());
        auto* drives = Child<QComboBox>(window, "Drive1");
        drives->setFocus();
        // With the drive list focused, Down moves to the next drive, which is expected to be h:.
        QTest::keyClick(drives, Qt::Key_Down);
        QCOMPARE(drives->currentText(), "h:");
        // Picking a drive opens its root, shown with the trailing backslash.
        QCOMPARE(Shown(Child<QLabel>(window, "Label1")), "h:\\");
        QCOMPARE(Child<QListWidget>(window, "Dir1")->item(0)->text(), "Documents");
    }
};

QTEST_MAIN(SystemWindowsTest)
#include "SystemWindowsTest.moc"
