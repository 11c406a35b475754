// The Qt adapters and the in-memory fakes are two implementations of the same controls: the
// logic is tested against the fakes and runs against the adapters, so both must behave alike.
// Every case runs against both.

#include "gui/QtComboBox.h"
#include "gui/QtLabel.h"
#include "gui/QtListBox.h"
#include "gui/QtTextBox.h"
#include "gui/QtTreeView.h"
#include "qtui/QtPrompter.h"
#include "support/FakeControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

using namespace morvane;

namespace
{

using Strings = std::vector<std::string>;

// A control under test and, for the Qt one, the widget that owns it.
template <class Control> struct Made {
    std::unique_ptr<QWidget> widget;
    std::unique_ptr<Control> control;
    Control* operator->() { return control.get(); }
    Control& operator*() { return *control; }
};

Made<ui::ComboBox> MakeCombo(bool qt)
{
    if (!qt)
        return {nullptr, std::make_unique<test::FakeComboBox>()};
    auto* box = new QComboBox;
    return {std::unique_ptr<QWidget>(box), std::make_unique<gui::QtComboBox>(box)};
}

Made<ui::ListBox> MakeList(bool qt)
{
    if (!qt)
        return {nullptr, std::make_unique<test::FakeListBox>()};
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return {std::unique_ptr<QWidget>(list), std::make_unique<gui::QtListBox>(list)};
}

Made<ui::TreeView> MakeTree(bool qt)
{
    if (!qt)
        return {nullptr, std::make_unique<test::FakeTreeView>()};
    auto* tree = new QTreeWidget;
    std::map<std::string, QIcon> images = {{"folder", QIcon()}, {"open", QIcon()}};
    return {std::unique_ptr<QWidget>(tree), std::make_unique<gui::QtTreeView>(tree, images)};
}

Made<ui::TextBox> MakeTextBox(bool qt, QWidget* window)
{
    if (!qt)
        return {nullptr, std::make_unique<test::FakeTextBox>()};
    auto* edit = new QLineEdit(window);
    return {nullptr, std::make_unique<gui::QtTextBox>(edit)};
}

// The item of a Qt tree that shows `node`.
QTreeWidgetItem* ItemOf(QTreeWidget* widget, const gui::QtTreeView& tree, ui::TreeView::Node node)
{
    for (QTreeWidgetItemIterator it(widget); *it; ++it) {
        if (tree.nodeOf(*it) == node)
            return *it;
    }
    return nullptr;
}

// A click on a node, by the mouse on the Qt tree's item.
void ClickNode(bool qt, Made<ui::TreeView>& tree, ui::TreeView::Node node)
{
    if (!qt)
        return static_cast<test::FakeTreeView&>(*tree).clickNode(node);
    auto* widget = static_cast<QTreeWidget*>(tree.widget.get());
    const QRect rect =
        widget->visualItemRect(ItemOf(widget, static_cast<gui::QtTreeView&>(*tree), node));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, rect.center());
}

// The Qt key of a key the logic acts on.
Qt::Key QtKeyOf(ui::Key key)
{
    switch (key) {
    case ui::Key::Enter:
        return Qt::Key_Return;
    case ui::Key::Delete:
        return Qt::Key_Delete;
    case ui::Key::Escape:
        return Qt::Key_Escape;
    case ui::Key::F5:
        return Qt::Key_F5;
    }
    return Qt::Key_unknown;
}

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
const QString ReversingNameShown = "c:\\report\\u202ecod.exe\\x1b[2J";

} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT

private:
    static void implementations()
    {
        QTest::addColumn<bool>("qt");
        QTest::newRow("fake") << false;
        QTest::newRow("Qt") << true;
    }

private slots:
    void comboTextChangesOnlyWhenSet_data() { implementations(); }
    void comboTextChangesOnlyWhenSet()
    {
        QFETCH(bool, qt);
        auto box = MakeCombo(qt);
        QCOMPARE(box->text(), std::string(""));
        box->addItem("1");
        box->addItem("2");
        QCOMPARE(box->text(), std::string("")); // adding does not pick an entry
        box->setText("2");
        box->addItem("3");
        QCOMPARE(box->text(), std::string("2"));
        box->setText("typed 7");
        QCOMPARE(box->text(), std::string("typed 7"));
        QCOMPARE(Items(*box), (Strings{"1", "2", "3"})); // a typed text is no new entry
        box->clear();
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->text(), std::string(""));
    }

    void comboTakesWhatTheUserTypes()
    {
        auto box = MakeCombo(true);
        box->addItem("1");
        box->setText("1");
        auto* widget = static_cast<QComboBox*>(box.widget.get());
        widget->lineEdit()->clear();
        QTest::keyClicks(widget->lineEdit(), " 12");
        QTest::keyClick(widget->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->text(), std::string(" 12"));
        QCOMPARE(box->count(), 1);
    }

    // A key box for a record number: what the user types keeps its digits only; what the logic
    // sets stays as set.
    void comboTakesWholeNumbersOnlyWhenAsked_data() { implementations(); }
    void comboTakesWholeNumbersOnlyWhenAsked()
    {
        QFETCH(bool, qt);
        const struct {
            bool numbersOnly;
            std::string typed;
            std::string shown;
        } cases[] = {
            {true, "1a2 3", "123"},    {true, "-4.5", "45"},      {true, "abc", ""},
            {false, "1a2 3", "1a2 3"}, {false, "k.bin", "k.bin"},
        };
        for (const auto& c : cases) {
            auto box = MakeCombo(qt);
            if (c.numbersOnly)
                box->acceptWholeNumbersOnly();
            if (qt)
                QTest::keyClicks(static_cast<QComboBox*>(box.widget.get())->lineEdit(),
                                 QString::fromStdString(c.typed));
            else
                static_cast<test::FakeComboBox&>(*box).typeText(c.typed);
            QCOMPARE(box->text(), c.shown);
            box->setText("x7");
            QCOMPARE(box->text(), std::string("x7"));
        }
    }

    // The drive list of the Select Path dialog: the user only picks, and the logic sets one of
    // its items.
    void dropDownListPicksOnlyItsItems()
    {
        auto* widget = new QComboBox;
        std::unique_ptr<QWidget> owner(widget);
        gui::QtDropDownList box(widget);
        QVERIFY(!widget->isEditable());
        box.addItem("c:");
        box.addItem("h:");
        QCOMPARE(box.text(), std::string("")); // adding does not pick an entry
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

    void listAppends_data() { implementations(); }
    void listAppends()
    {
        QFETCH(bool, qt);
        auto list = MakeList(qt);
        const Strings added = {"beta", "Alpha", "_under", "alpha", "Gamma", "ALPHA"};
        for (const auto& name : added)
            list->addItem(name);
        QCOMPARE(Items(*list), added);
    }

    void listSelectionFollowsItsItems_data() { implementations(); }
    void listSelectionFollowsItsItems()
    {
        QFETCH(bool, qt);
        auto list = MakeList(qt);
        for (const char* entry : {"a", "b", "c", "d"})
            list->addItem(entry);
        list->setSelected(1, true);
        list->setSelected(3, true);
        list->setItem(1, "b (encrypted)");
        QVERIFY(list->selected(1)); // a changed text keeps its selection
        list->removeItem(0);
        QCOMPARE(Items(*list), (Strings{"b (encrypted)", "c", "d"}));
        QVERIFY(list->selected(0));
        QVERIFY(!list->selected(1));
        QVERIFY(list->selected(2));
        list->setSelected(0, false);
        QVERIFY(!list->selected(0));
        list->clear();
        QCOMPARE(list->count(), 0);
        list->addItem("new");
        QVERIFY(!list->selected(0));
    }

    void treeNumbersNodesInOrderOfCreation_data() { implementations(); }
    void treeNumbersNodesInOrderOfCreation()
    {
        QFETCH(bool, qt);
        auto tree = MakeTree(qt);
        using Node = ui::TreeView::Node;
        const Node c = tree->addNode({std::nullopt, "root67", " (C:)", "fixed", ""});
        const Node d = tree->addNode({std::nullopt, "root68", "Data (D:)", "fixed", ""});
        const Node windows = tree->addNode({c, "", "Windows", "folder", "open"});
        const Node docs = tree->addNode({c, "", "My Documents", "folder", "open"});
        const Node fonts = tree->addNode({windows, "", "Fonts", "folder", "open"});
        QCOMPARE((std::vector<Node>{c, d, windows, docs, fonts}),
                 (std::vector<Node>{1, 2, 3, 4, 5}));
        QCOMPARE(tree->nodeCount(), 5);
        QCOMPARE(tree->topLevel(), (std::vector<Node>{c, d}));
        QCOMPARE(tree->children(c), (std::vector<Node>{windows, docs}));
        QCOMPARE(tree->parent(fonts), std::optional<Node>(windows));
        QCOMPARE(tree->parent(d), std::optional<Node>());
        QCOMPARE(tree->findKey("root68"), std::optional<Node>(d));
        QCOMPARE(tree->findKey("root69"), std::optional<Node>());
        QCOMPARE(tree->findKey(""), std::optional<Node>()); // folder nodes have no key
        QCOMPARE(ui::FullPath(*tree, fonts), std::string(" (C:)\\Windows\\Fonts"));
        QCOMPARE(tree->image(fonts), std::string("folder"));
        QCOMPARE(tree->expandedImage(fonts), std::string("open"));

        tree->setExpanded(c, true);
        QVERIFY(tree->expanded(c));
        QVERIFY(!tree->expanded(windows));
        tree->select(docs);
        QCOMPARE(tree->selectedNode(), std::optional<Node>(docs));

        tree->clear();
        QCOMPARE(tree->nodeCount(), 0);
        QCOMPARE(tree->selectedNode(), std::optional<Node>());
        QCOMPARE(tree->addNode({std::nullopt, "root65", "(A:)", "remove", ""}),
                 1); // numbering starts again
    }

    // The keys the logic acts on reach it from every control, with any modifier; other keys stay
    // the control's own.  On the Qt side through real key presses.
    void keysReachTheLogic_data()
    {
        QTest::addColumn<bool>("qt");
        QTest::addColumn<int>("key"); // a ui::Key, or -1 for a key the logic never sees
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        const std::pair<const char*, ui::Key> keys[] = {{"Enter", ui::Key::Enter},
                                                        {"Delete", ui::Key::Delete},
                                                        {"Escape", ui::Key::Escape},
                                                        {"F5", ui::Key::F5}};
        for (const auto& [name, key] : keys) {
            QTest::addRow("fake %s", name) << false << int(key) << 0 << 0;
            QTest::addRow("Qt %s", name) << true << int(key) << int(QtKeyOf(key)) << 0;
        }
        QTest::newRow("Qt keypad Enter")
            << true << int(ui::Key::Enter) << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Qt Shift+F5")
            << true << int(ui::Key::F5) << int(Qt::Key_F5) << int(Qt::ShiftModifier);
        QTest::newRow("Qt F4") << true << -1 << int(Qt::Key_F4) << 0;
        QTest::newRow("Qt a letter") << true << -1 << int(Qt::Key_A) << 0;
    }
    void keysReachTheLogic()
    {
        QFETCH(bool, qt);
        QFETCH(int, key);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        auto list = MakeList(qt);
        auto tree = MakeTree(qt);
        std::vector<ui::Key> reported;
        const auto handler = [&](ui::Key pressed) {
            reported.push_back(pressed);
            return true;
        };
        list->onKey(handler);
        tree->onKey(handler);
        const std::vector<ui::Key> expected =
            key < 0 ? std::vector<ui::Key>{} : std::vector<ui::Key>{ui::Key(key)};
        if (qt) {
            QTest::keyClick(list.widget.get(), Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(reported, expected);
            reported.clear();
            QTest::keyClick(tree.widget.get(), Qt::Key(qtKey), Qt::KeyboardModifiers(modifiers));
        } else {
            QVERIFY(static_cast<test::FakeListBox&>(*list).pressKey(ui::Key(key)));
            QCOMPARE(reported, expected);
            reported.clear();
            QVERIFY(static_cast<test::FakeTreeView&>(*tree).pressKey(ui::Key(key)));
        }
        QCOMPARE(reported, expected);
    }

    // A click makes its node current, then is reported as a click; a click on the current node
    // is a click alone; select() makes a node current as a click would; an expansion and a double
    // click are reported.  On the Qt side by the mouse and the keyboard.
    void treeReportsWhatTheUserDoes_data() { implementations(); }
    void treeReportsWhatTheUserDoes()
    {
        QFETCH(bool, qt);
        auto tree = MakeTree(qt);
        const auto a = tree->addNode({std::nullopt, "", "A", "folder", ""});
        const auto b = tree->addNode({std::nullopt, "", "B", "folder", ""});
        tree->addNode({a, "", "Child", "folder", ""});
        if (qt) {
            tree.widget->resize(300, 200);
            tree.widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(tree.widget.get()));
        }
        Strings events;
        auto record = [&](const char* what) {
            return [&events, what](ui::TreeView::Node node) {
                events.push_back(what + std::string(" ") + std::to_string(node));
            };
        };
        tree->onEvents({.madeCurrent = record("current"),
                        .clicked = record("clicked"),
                        .expanded = record("expanded"),
                        .doubleClicked = record("double")});

        ClickNode(qt, tree, b);
        QCOMPARE(events, (Strings{"current 2", "clicked 2"}));
        events.clear();
        ClickNode(qt, tree, b);
        QCOMPARE(events, Strings{"clicked 2"});
        events.clear();
        tree->select(a);
        QCOMPARE(events, Strings{"current 1"});
        events.clear();
        if (qt)
            QTest::keyClick(tree.widget.get(), Qt::Key_Right);
        else
            static_cast<test::FakeTreeView&>(*tree).expandNode(a);
        QCOMPARE(events, Strings{"expanded 1"});
        QVERIFY(tree->expanded(a));
        events.clear();
        if (qt) {
            // A double click's first press and release are a click.
            ClickNode(qt, tree, b);
            auto* widget = static_cast<QTreeWidget*>(tree.widget.get());
            const QRect rect =
                widget->visualItemRect(ItemOf(widget, static_cast<gui::QtTreeView&>(*tree), b));
            QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            static_cast<test::FakeTreeView&>(*tree).doubleClickNode(b);
        }
        QCOMPARE(events, (Strings{"current 2", "clicked 2", "double 2"}));
    }

    // Files and folders dropped on a list reach the logic as host paths; what is no local file
    // (a web address) is not passed on.
    void listReportsDroppedFiles_data() { implementations(); }
    void listReportsDroppedFiles()
    {
        QFETCH(bool, qt);
        auto list = MakeList(qt);
        std::vector<Strings> drops;
        list->onDrop([&](const Strings& paths) { drops.push_back(paths); });
        if (qt) {
            auto* widget = static_cast<QListWidget*>(list.widget.get());
            QVERIFY(widget->viewport()->acceptDrops());
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile("/tmp/a folder"), QUrl("https://example.com/x"),
                          QUrl::fromLocalFile("/tmp/b.txt")});
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(widget->viewport(), &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(widget->viewport(), &drop);
        } else {
            static_cast<test::FakeListBox&>(*list).drop({"/tmp/a folder", "/tmp/b.txt"});
        }
        QCOMPARE(drops, (std::vector<Strings>{{"/tmp/a folder", "/tmp/b.txt"}}));
    }

    // The keyboard focus: one control holds it; a click into a text box is reported and gives it
    // the focus; the focus going to another control, or the box being disabled while it holds
    // the focus, is reported as leaving it.
    void textBoxReportsClicksAndLeaving_data() { implementations(); }
    void textBoxReportsClicksAndLeaving()
    {
        QFETCH(bool, qt);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto first = MakeTextBox(qt, &window);
        auto second = MakeTextBox(qt, &window);
        if (qt) {
            for (auto* box : {&first, &second})
                layout->addWidget(static_cast<gui::QtTextBox&>(**box).widget());
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        }
        Strings events;
        first->onClick([&] { events.push_back("click"); });
        first->onLeave([&] { events.push_back("leave"); });

        if (qt)
            QTest::mouseClick(static_cast<gui::QtTextBox&>(*first).widget(), Qt::LeftButton);
        else
            static_cast<test::FakeTextBox&>(*first).click();
        QCOMPARE(events, Strings{"click"});
        QVERIFY(first->hasFocus());
        QVERIFY(!second->hasFocus());

        second->setFocus();
        QVERIFY(second->hasFocus());
        QVERIFY(!first->hasFocus());
        QCOMPARE(events, (Strings{"click", "leave"}));

        first->setFocus();
        QVERIFY(first->hasFocus());
        events.clear();
        first->setEnabled(false);
        QVERIFY(!first->hasFocus());
        QCOMPARE(events, Strings{"leave"});
    }

    void treeShowsTheExpandedImageWhileOpen()
    {
        auto* widget = new QTreeWidget;
        QPixmap closed(16, 16), open(16, 16);
        closed.fill(Qt::red);
        open.fill(Qt::green);
        gui::QtTreeView tree(widget, {{"folder", QIcon(closed)}, {"open", QIcon(open)}});
        std::unique_ptr<QWidget> owner(widget);
        const auto parent = tree.addNode({std::nullopt, "", "Parent", "folder", "open"});
        tree.addNode({parent, "", "Child", "folder", "open"});
        QTreeWidgetItem* item = widget->topLevelItem(0);
        const auto shown = [&] { return item->icon(0).pixmap(16).toImage().pixel(8, 8); };
        QCOMPARE(shown(), QColor(Qt::red).rgb());
        tree.setExpanded(parent, true);
        QCOMPARE(shown(), QColor(Qt::green).rgb());
        tree.setExpanded(parent, false);
        QCOMPARE(shown(), QColor(Qt::red).rgb());
    }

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

        gui::QtListBox list(listWidget);
        list.addItem("c:\\plain");
        list.addItem(name);
        list.setItem(0, name + " (decrypted)");
        QCOMPARE(listWidget->item(0)->text(), shown + " (decrypted)");
        QCOMPARE(listWidget->item(1)->text(), shown);
        QCOMPARE(Items(list), (Strings{name + " (decrypted)", name}));

        gui::QtTreeView tree(treeWidget, {});
        const auto node = tree.addNode({std::nullopt, "", name, "", ""});
        QCOMPARE(treeWidget->topLevelItem(0)->text(0), shown);
        QCOMPARE(tree.text(node), name);

        QLabel plain, path;
        gui::QtLabel label(&plain);
        gui::QtPathLabel pathLabel(&path);
        label.setText(name);
        pathLabel.setText(name);
        QCOMPARE(plain.text(), shown);
        QCOMPARE(path.text().remove(QChar(0x200B)), shown);
        QCOMPARE(label.text(), name);
        QCOMPARE(pathLabel.text(), name);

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
        gui::QtPrompter prompter(nullptr);
        QString title, text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        prompter.tell("Cannot read " + ReversingName + ".\n\nNothing was written.", ReversingName);
        QCOMPARE(title, ReversingNameShown);
        QCOMPARE(text.remove(QChar(0x2060)),
                 "Cannot read " + ReversingNameShown + ".\n\nNothing was written.");
    }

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
        row("OK, no icon", none, ok, yes, QMessageBox::Ok, int(ui::Answer::Ok),
            QMessageBox::NoIcon);
        row("OK, information", info, ok, yes, QMessageBox::Ok, int(ui::Answer::Ok),
            QMessageBox::Information);
        row("OK, critical", critical, ok, yes, QMessageBox::Ok, int(ui::Answer::Ok),
            QMessageBox::Critical);
        row("OK by Enter", none, ok, yes, -2, int(ui::Answer::Ok), QMessageBox::NoIcon);
        row("Yes", none, yesNo, yes, QMessageBox::Yes, yes, QMessageBox::NoIcon);
        row("No", none, yesNo, yes, QMessageBox::No, no, QMessageBox::NoIcon);
        row("Yes/No closed by Escape", none, yesNo, yes, -1, no, QMessageBox::NoIcon);
        row("Enter takes Yes by default", none, yesNo, yes, -2, yes, QMessageBox::NoIcon);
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
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->windowTitle(), "Exit Confirmation");
            QCOMPARE(box->text(), "Two  blanks.");
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(int(box->icon()), shownIcon);
            const auto standard = box->standardButtons();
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
        const ui::Answer got = prompter.ask({"Two  blanks.", "Exit Confirmation", ui::Icon(icon),
                                             ui::Buttons(buttons), ui::Answer(preset)});
        QVERIFY(seen);
        QCOMPARE(int(got), answer);
    }

    // A box shows a drive path whole where it can: however narrow the lines, none ends between
    // a drive's colon and the backslash after it.
    void prompterKeepsADrivePathTogether()
    {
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
                QVERIFY2(!text.endsWith(':'), qPrintable(QString::number(width) + ": " + text));
            }
            layout.endLayout();
        }
    }

    // A box is wide enough for its title and the title bar's buttons, however short its text.
    void prompterIsWideEnoughForItsTitle()
    {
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
        for (const ui::Buttons buttons : {ui::Buttons::Ok, ui::Buttons::YesNo}) {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                elsewhere.show();
                elsewhere.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
                box->done(0);
            });
            (void)prompter.ask({"Text", "Title", ui::Icon::None, buttons});
            QTRY_COMPARE(QApplication::activeWindow(), &window);
            QTRY_COMPARE(QApplication::focusWidget(), second);
            QTest::keyClicks(QApplication::focusWidget(), "typed");
            QCOMPARE(second->text(), "typed");
            second->clear();
            elsewhere.hide();
        }
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
