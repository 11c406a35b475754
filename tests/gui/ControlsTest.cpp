// The Qt adapters and the in-memory fakes are two implementations of the same controls: the
// logic is tested against the fakes and runs against the adapters, so both must behave alike.
// Every case runs against both.

#include "gui/QtComboBox.h"
#include "gui/QtLabel.h"
#include "gui/QtListBox.h"
#include "gui/QtPrompter.h"
#include "gui/QtTreeView.h"
#include "support/FakeControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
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

    // The drive list of the Select Path dialog: the user only picks, and the logic sets the
    // drive of a path in whatever case the path has.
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

    void prompterShowsTheMessageAndReturnsTheButton_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shownIcon");
        const int none = int(ui::Icon::None), info = int(ui::Icon::Information),
                  critical = int(ui::Icon::Critical);
        const int ok = int(ui::Buttons::Ok), yesNo = int(ui::Buttons::YesNo);
        QTest::newRow("OK, no icon") << none << ok << int(QMessageBox::Ok) << int(ui::Answer::Ok)
                                     << int(QMessageBox::NoIcon);
        QTest::newRow("OK, information") << info << ok << int(QMessageBox::Ok)
                                         << int(ui::Answer::Ok) << int(QMessageBox::Information);
        QTest::newRow("OK, critical") << critical << ok << int(QMessageBox::Ok)
                                      << int(ui::Answer::Ok) << int(QMessageBox::Critical);
        QTest::newRow("Yes") << none << yesNo << int(QMessageBox::Yes) << int(ui::Answer::Yes)
                             << int(QMessageBox::NoIcon);
        QTest::newRow("No") << none << yesNo << int(QMessageBox::No) << int(ui::Answer::No)
                            << int(QMessageBox::NoIcon);
        QTest::newRow("Yes/No closed by Escape")
            << none << yesNo << -1 << int(ui::Answer::No) << int(QMessageBox::NoIcon);
    }
    void prompterShowsTheMessageAndReturnsTheButton()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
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
            if (press < 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        const ui::Answer got = prompter.ask(
            {"Two  blanks.", "Exit Confirmation", ui::Icon(icon), ui::Buttons(buttons)});
        QVERIFY(seen);
        QCOMPARE(int(got), answer);
    }
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
