// What the Qt adapters do beyond the contract that every toolkit's controls keep
// (ControlsContract): Qt's own widgets, how names and message boxes show, and the focus.

#include "gui/QtComboBox.h"
#include "gui/QtLabel.h"
#include "gui/QtListBox.h"
#include "gui/QtTreeView.h"
#include "qtui/QtPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

using namespace morvane;

namespace
{

using Strings = std::vector<std::string>;

// Same index walk as in the contract tests, applied here to the Qt adapters.
Strings Items(ui::ListBox& list)
{
    Strings items;
    for (int i = 0; i < list.count(); ++i)
        items.push_back(list.item(i));
    return items;
}

Strings Items(ui::ComboBox& box)
{
    Strings items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back(box.item(i));
    return items;
}

// A name as a disk may hold it: a direction override that would make "exe.doc" of the rest, and
// an escape sequence; and how a window shows it.
const std::string ReversingName = "c:\\report\xe2\x80\xae"
                                  "cod.exe\x1b[2J";
// Both the widgets' own text and a message box title are compared against this form.
const QString ReversingNameShown = "c:\\report\\u202ecod.exe\\x1b[2J";

} // namespace

// QTest runs each private slot as a test case, and a slot ending in _data supplies rows for the
// slot of the same name; QTEST_MAIN below creates the application and runs them all.
class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void comboTakesWhatTheUserTypes()
    {
        // The owner is declared before the adapter, so the adapter is destroyed first and the
        // QComboBox after it.
        auto* widget = new QComboBox;
        std::unique_ptr<QWidget> owner(widget);
        gui::QtComboBox box(widget);
        box.addItem("1");
        box.setText("1");
        widget->lineEdit()->clear();
        // Types a leading blank and two digits into the emptied edit field, then Return; the text
        // keeps its blank, and Return adds no entry, so count stays 1.
        QTest::keyClicks(widget->lineEdit(), " 12");
        QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
        QCOMPARE(box.text(), std::string(" 12"));
        QCOMPARE(box.count(), 1);
    }

    // The drive list of the Select Path dialog: the user only picks, and the logic sets one of
    // its items.
    void dropDownListPicksOnlyItsItems()
    {
        auto* widget = new QComboBox;
        std::unique_ptr<QWidget> owner(widget);
        gui::QtDropDownList box(widget);
        // The drop-down list makes the widget not editable, so a user can only pick an item.
        QVERIFY(!widget->isEditable());
        box.addItem("c:");
        box.addItem("h:");
        QCOMPARE(box.text(), std::string("")); // adding does not pick an entry
        // setText matches items case for case: H: matches no item and leaves the text empty, and
        // q: later clears the pick the same way.
        box.setText("H:");
        QCOMPARE(box.text(), std::string("")); // the logic picks the item, in its case
        box.setText("h:");
        QCOMPARE(box.text(), std::string("h:"));
        box.addItem("z:");
        QCOMPARE(box.text(), std::string("h:"));
        box.setText("q:");
        QCOMPARE(box.text(), std::string(""));
        QCOMPARE(Items(box), (Strings{"c:", "h:", "z:"}));
        box.clear();
        QCOMPARE(box.count(), 0);
    }

    void treeShowsTheExpandedImageWhileOpen()
    {
        auto* widget = new QTreeWidget;
        // Solid-colored pictures, so the center pixel (8, 8) of the shown icon tells which of the
        // two is on screen.
        QPixmap closed(16, 16), open(16, 16);
        closed.fill(Qt::red);
        open.fill(Qt::green);
        gui::QtTreeView tree(widget, {{ui::TreePicture::Folder, QIcon(closed)},
                                      {ui::TreePicture::OpenFolder, QIcon(open)}});
        std::unique_ptr<QWidget> owner(widget);
        const auto folder = [&](std::optional<ui::TreeView::Node> parent, const char* text) {
            return tree.addNode({.parent = parent,
                                 .text = text,
                                 .picture = ui::TreePicture::Folder,
                                 .expandedPicture = ui::TreePicture::OpenFolder});
        };
        const auto parent = folder(std::nullopt, "Parent");
        folder(parent, "Child");
        QTreeWidgetItem* item = widget->topLevelItem(0);
        const auto shown = [&] { return item->icon(0).pixmap(16).toImage().pixel(8, 8); };
        QCOMPARE(shown(), QColor(Qt::red).rgb());
        // Opening the node must swap in its expanded picture, and closing it must bring back the
        // closed one.
        tree.setExpanded(parent, true);
        QCOMPARE(shown(), QColor(Qt::green).rgb());
        tree.setExpanded(parent, false);
        QCOMPARE(shown(), QColor(Qt::red).rgb());
    }

    // The window is never shown before the checks, so Qt's isVisible() would be false for the
    // combo; the adapter's visible() and enabled() must still answer the flags the logic set.
    void controlFlagsReadBeforeTheWindowIsShown()
    {
        // The logic sets up a window before it is first shown (Load).
        QWidget window;
        gui::QtComboBox box(new QComboBox(&window));
        QVERIFY(box.visible());
        box.setVisible(false);
        QVERIFY(!box.visible());
        box.setEnabled(false);
        QVERIFY(!box.enabled());
        window.show();
        // A control hidden before the first show stays hidden once the window is shown, and
        // showing it later takes effect.
        QVERIFY(!box.widget()->isVisible());
        box.setVisible(true);
        QVERIFY(box.widget()->isVisible());
    }

    // Texts from files may hold markup; labels show them as they are.
    void labelsShowMarkupAsPlainText()
    {
        QLabel plain, path;
        gui::QtLabel label(&plain);
        gui::QtPathLabel pathLabel(&path);
        // Markup, including an image tag, must reach the screen as characters; text() answers the
        // string exactly as set.
        label.setText("<b>System</b> <img src=x>");
        pathLabel.setText("c:\\<i>x</i>");
        QCOMPARE(plain.textFormat(), Qt::PlainText);
        QCOMPARE(path.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), std::string("<b>System</b> <img src=x>"));
    }

    // Every control that shows a name shows its controls escaped, and gives the logic back the
    // name as it was set (a list item's text is used as a folder's path).
    void namesShowEscapedAndReadBackAsSet()
    {
        const std::string& name = ReversingName;
        const QString& shown = ReversingNameShown;
        auto* listWidget = new QListWidget;
        auto* treeWidget = new QTreeWidget;
        auto* drives = new QComboBox;
        std::unique_ptr<QWidget> owners[] = {std::unique_ptr<QWidget>(listWidget),
                                             std::unique_ptr<QWidget>(treeWidget),
                                             std::unique_ptr<QWidget>(drives)};

        // The list's widget shows the escaped form while Items() answers the raw name, since the
        // logic uses an item's text as a path.
        gui::QtListBox list(listWidget);
        list.addItem("c:\\plain");
        list.addItem(name);
        list.setItem(0, name + " (decrypted)");
        QCOMPARE(listWidget->item(0)->text(), shown + " (decrypted)");
        QCOMPARE(listWidget->item(1)->text(), shown);
        QCOMPARE(Items(list), (Strings{name + " (decrypted)", name}));

        gui::QtTreeView tree(treeWidget, {});
        const auto node = tree.addNode({.text = name});
        QCOMPARE(treeWidget->topLevelItem(0)->text(0), shown);
        QCOMPARE(tree.nodes().text(node), name);

        QLabel plain, path;
        gui::QtLabel label(&plain);
        gui::QtPathLabel pathLabel(&path);
        label.setText(name);
        pathLabel.setText(name);
        QCOMPARE(plain.text(), shown);
        // The comparison drops every QChar(0x200B) first, so the path label may add those to the
        // shown text without failing.
        QCOMPARE(path.text().remove(QChar(0x200B)), shown);
        QCOMPARE(label.text(), name);
        QCOMPARE(pathLabel.text(), name);

        // The drive list escapes what it shows yet still matches setText against the raw name it
        // was given.
        gui::QtDropDownList driveList(drives);
        driveList.addItem(name);
        driveList.setText(name);
        QCOMPARE(drives->currentText(), shown);
        QCOMPARE(driveList.text(), name);
        QCOMPARE(Items(driveList), Strings{name});
    }

    // A message box escapes the name it quotes, in its title too, and keeps its lines.
    void prompterShowsNamesEscaped()
    {
        // A null parent means the box has no owner window; tell() blocks in the modal box, so the
        // zero-delay timer runs inside its event loop, reads the box and clicks Ok to end the
        // call.
        gui::QtPrompter prompter(nullptr);
        QString title, text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // The second argument is the title; both the title and the quoted name in the text must
        // come out escaped.
        prompter.tell("Cannot read " + ReversingName + ".\n\nNothing was written.", ReversingName);
        QCOMPARE(title, ReversingNameShown);
        // Every QChar(0x2060) is removed before comparing, so only added characters of that kind
        // are allowed; the blank line between the two sentences must survive.
        QCOMPARE(text.remove(QChar(0x2060)),
                 "Cannot read " + ReversingNameShown + ".\n\nNothing was written.");
    }

    // In each row, preset is the default answer and press is a QMessageBox::StandardButton value,
    // or -1 for Escape or -2 for Enter. Answer is what ask must return, and shownIcon is the Qt
    // icon expected on the box.
    void prompterShowsTheMessageAndReturnsTheButton_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("preset"); // the message's default answer
        QTest::addColumn<int>("press");  // -1: Escape, -2: Enter
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shownIcon");
        const int none = int(ui::Icon::None), info = int(ui::Icon::Information),
                  critical = int(ui::Icon::Critical), question = int(ui::Icon::Question);
        const int ok = int(ui::Buttons::Ok), yesNo = int(ui::Buttons::YesNo);
        const int yes = int(ui::Answer::Yes), no = int(ui::Answer::No);
        auto row = [](const char* name, int icon, int buttons, int preset, int press, int answer,
                      QMessageBox::Icon shown) {
            QTest::newRow(name) << icon << buttons << preset << press << answer << int(shown);
        };
        // For an Ok box the preset is Yes, which matches no button there; the answer is Ok
        // whatever the preset.
        row("OK, no icon", none, ok, yes, QMessageBox::Ok, int(ui::Answer::Ok),
            QMessageBox::NoIcon);
        row("OK, information", info, ok, yes, QMessageBox::Ok, int(ui::Answer::Ok),
            QMessageBox::Information);
        row("OK, critical", critical, ok, yes, QMessageBox::Ok, int(ui::Answer::Ok),
            QMessageBox::Critical);
        row("OK by Enter", none, ok, yes, -2, int(ui::Answer::Ok), QMessageBox::NoIcon);
        row("Yes", none, yesNo, yes, QMessageBox::Yes, yes, QMessageBox::NoIcon);
        row("No", none, yesNo, yes, QMessageBox::No, no, QMessageBox::NoIcon);
        // Escape on a Yes/No box answers No.
        row("Yes/No closed by Escape", none, yesNo, yes, -1, no, QMessageBox::NoIcon);
        row("Enter takes Yes by default", none, yesNo, yes, -2, yes, QMessageBox::NoIcon);
        // With No as the preset, Enter answers No; compare the row above, where Yes as the preset
        // makes Enter answer Yes.
        row("question, Enter takes No", question, yesNo, no, -2, no, QMessageBox::Question);
        row("question, Yes pressed", question, yesNo, no, QMessageBox::Yes, yes,
            QMessageBox::Question);
    }
    void prompterShowsTheMessageAndReturnsTheButton()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, preset);
        QFETCH(int, press);
        QFETCH(int, answer);
        QFETCH(int, shownIcon);
        gui::QtPrompter prompter(nullptr);
        // Set inside the timer, so the test fails if no modal box ever opened; a failing QVERIFY
        // inside the lambda returns only from the lambda.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->windowTitle(), "Exit Confirmation");
            // Two blanks and plain text format check that the message is shown as written, not
            // collapsed or read as markup.
            QCOMPARE(box->text(), "Two  blanks.");
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(int(box->icon()), shownIcon);
            const auto standard = box->standardButtons();
            // An Ok box must offer exactly Ok; any other buttons value expects Yes and No
            // together.
            QCOMPARE(standard, buttons == int(ui::Buttons::Ok)
                                   ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                   : QMessageBox::Yes | QMessageBox::No);
            if (press == -1)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press == -2)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        // ask() blocks until the timer's lambda has pressed a button or key, and then answers the
        // chosen button.
        const ui::Answer got = prompter.ask({"Two  blanks.", "Exit Confirmation", ui::Icon(icon),
                                             ui::Buttons(buttons), ui::Answer(preset)});
        QVERIFY(seen);
        QCOMPARE(int(got), answer);
    }

    // A box shows a drive path whole where it can: however narrow the lines, none ends between
    // a drive's colon and the backslash after it.
    void prompterKeepsADrivePathTogether()
    {
        // Lays out the shown text at every width from one average character up to the whole text's
        // width, in steps of 2 pixels, and fails if any line ends in a colon, which would split a
        // drive letter from its backslash.
        gui::QtPrompter prompter(nullptr);
        QString shown;
        QFont font;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            font = box->font();
            box->button(QMessageBox::Ok)->click();
        });
        prompter.tell("Cannot read D:\\Reports\\March and C:\\x (a folder is missing)", "Error");
        QVERIFY(!shown.isEmpty());
        // The text must equal the message once every QChar(0x2060) is removed; the layout below
        // runs on the text with those characters kept.
        QCOMPARE(QString(shown).remove(QChar(0x2060)),
                 "Cannot read D:\\Reports\\March and C:\\x (a folder is missing)");
        const QFontMetrics metrics(font);
        for (int width = metrics.averageCharWidth(); width < metrics.horizontalAdvance(shown);
             width += 2) {
            QTextLayout layout(shown, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                const QString text =
                    shown.mid(line.textStart(), line.textLength()).remove(QChar(0x2060));
                // The failure message gives the width and the offending line.
                QVERIFY2(!text.endsWith(':'), qPrintable(QString::number(width) + ": " + text));
            }
            layout.endLayout();
        }
    }

    // A box is wide enough for its title and the title bar's buttons, however short its text.
    void prompterIsWideEnoughForItsTitle()
    {
        // The title is measured in a bold form of the box's font, and three line heights are added
        // as room for the title bar's buttons; the text Done alone would make a much narrower box.
        gui::QtPrompter prompter(nullptr);
        const QString title = "Restore Backup Encryptions Could Not Be Completed In Full";
        int width = 0;
        QFont font;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            font = box->font();
            box->button(QMessageBox::Ok)->click();
        });
        prompter.tell("Done", title.toStdString());
        font.setBold(true);
        const QFontMetrics metrics(font);
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 3 * metrics.height(),
                 qPrintable(QString::number(width)));
    }

    // After a box closes the keyboard works where it did before, without a click: the window
    // that was active is active again and the widget that had the focus has it, even when
    // another window was activated while the box was open (as a window manager may do when a
    // modal window closes).
    void prompterGivesTheFocusBack()
    {
        // A window with two edit fields, shown and active, with the focus on the second;
        // QTRY_COMPARE waits for the focus to arrive.
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), second);

        QWidget elsewhere;
        gui::QtPrompter prompter(&window);
        // The same round runs for an Ok box and a Yes/No box.
        for (const ui::Buttons buttons : {ui::Buttons::Ok, ui::Buttons::YesNo}) {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                // While the box is open another window is shown and activated, and done(0) then
                // closes the box without any button.
                elsewhere.show();
                elsewhere.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
                box->done(0);
            });
            (void)prompter.ask({"Text", "Title", ui::Icon::None, buttons});
            // After ask() returns, the first window must be active again with the focus on the
            // second field; typing without a click must land in it.
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            QTRY_COMPARE(QApplication::focusWidget(), second);
            QTest::keyClicks(QApplication::focusWidget(), "typed");
            QCOMPARE(second->text(), "typed");
            // The field is emptied and the other window hidden, so the next round starts as the
            // first did.
            second->clear();
            elsewhere.hide();
        }
    }
};

// Creates the QApplication the widget tests need and runs every slot of ControlsTest.
QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
