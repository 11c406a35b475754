// The Qt adapters' row of the controls contract: real widgets on the offscreen platform, acted on
// through Qt's own mouse, key and drop events.

#include "gui/ControlsContract.h"
#include "gui/QtComboBox.h"
#include "gui/QtListBox.h"
#include "gui/QtTextBox.h"
#include "gui/QtTreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <map>
#include <memory>

namespace morvane::test
{

namespace
{

using Node = ui::TreeView::Node;

// The application: made before the first test runs (listing the tests needs none) and gone after
// the last, as a QtTest program's is, so that what it holds (the font database) goes with it.
class QtApplicationEnvironment : public ::testing::Environment
{
public:
    // Runs once before the first test; when a QApplication already exists it is reused,
    // m_application stays empty, and TearDown then destroys nothing.
    void SetUp() override
    {
        if (!QApplication::instance())
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    // QApplication keeps references to argc and argv, so both are members that live as long as the
    // application they are handed to.
    int m_argc = 1;
    // A writable buffer because argv holds char*; the array below ends with the null entry argv
    // conventionally carries.
    char m_name[32] = "test_gui_controls_contract";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// GoogleTest takes ownership of the registered environment; keeping the result in a
// namespace-scope constant makes the registration run during static initialisation, before the
// tests run.
[[maybe_unused]] const auto* const qtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Builds each contract control on a real Qt widget and remembers, per adapter, the widget behind
// it, so the input methods can turn a ui::Control back into the widget that receives Qt's events.
class QtToolkit : public ControlsToolkit
{
public:
    std::unique_ptr<ui::ComboBox> makeComboBox() override
    {
        auto* box = own(new QComboBox);
        auto control = std::make_unique<gui::QtComboBox>(box);
        // Keyed by the adapter's address, which is what widget() later looks up from the reference
        // the contract passes back.
        m_widgets[control.get()] = box;
        return control;
    }
    std::unique_ptr<ui::ListBox> makeListBox() override
    {
        auto* list = own(new QListWidget);
        // Qt's default for a list widget is single selection; extended selection lets several rows
        // be selected together.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto control = std::make_unique<gui::QtListBox>(list);
        m_widgets[control.get()] = list;
        return control;
    }
    std::unique_ptr<ui::TreeView> makeTreeView() override
    {
        auto* tree = own(new QTreeWidget);
        auto control = std::make_unique<gui::QtTreeView>(
            tree, std::map<ui::TreePicture, QIcon>{{ui::TreePicture::Folder, QIcon()},
                                                   {ui::TreePicture::OpenFolder, QIcon()}});
        m_widgets[control.get()] = tree;
        // Item rectangles only have real sizes once the tree has a size and is exposed, and
        // clickNode aims at those rectangles.
        tree->resize(300, 200);
        tree->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tree));
        return control;
    }
    std::pair<ui::TextBox*, ui::TextBox*> makeTextBoxes() override
    {
        // Both line edits share one shown, active window so the keyboard focus can move between
        // them; the window is owned through m_owned, the edits through their window, and the
        // adapters through m_boxes.
        auto* window = own(new QWidget);
        auto* layout = new QVBoxLayout(window);
        for (auto& box : m_boxes) {
            auto* edit = new QLineEdit(window);
            layout->addWidget(edit);
            box = std::make_unique<gui::QtTextBox>(edit);
        }
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Plain pointers: the toolkit keeps the adapters for as long as it lives.
        return {m_boxes[0].get(), m_boxes[1].get()};
    }

    void type(ui::ComboBox& box, const std::string& typed) override
    {
        // Keys go to the combo box's line edit, which Qt provides only for an editable box.
        QTest::keyClicks(static_cast<QComboBox*>(widget(box))->lineEdit(),
                         QString::fromStdString(typed));
    }
    void press(ui::Control& control, Press press) override
    {
        const auto [key, modifiers] = qtKeyOf(press);
        QTest::keyClick(widget(control), key, modifiers);
    }
    void clickNode(ui::TreeView& tree, Node node) override
    {
        // visualItemRect is in viewport coordinates, so the click goes to the viewport rather than
        // to the tree itself.
        QTest::mouseClick(treeWidget(tree)->viewport(), Qt::LeftButton, {},
                          itemRect(tree, node).center());
    }
    void expandCurrentNode(ui::TreeView& tree) override
    {
        QTest::keyClick(treeWidget(tree), Qt::Key_Right);
    }
    void doubleClickNode(ui::TreeView& tree, Node node) override
    {
        // The plain click first makes the node current, as a user's first click would.
        clickNode(tree, node);
        QTest::mouseDClick(treeWidget(tree)->viewport(), Qt::LeftButton, {},
                           itemRect(tree, node).center());
    }
    std::vector<std::string> dropFiles(ui::ListBox& list) override
    {
        QWidget* viewport = static_cast<QListWidget*>(widget(list))->viewport();
        // A drop is only delivered where drops are accepted, and the drag-enter must be accepted
        // before the drop is sent; the non-local URL among the three is left out of the paths the
        // contract expects back.
        EXPECT_TRUE(viewport->acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/tmp/a folder"), QUrl("https://example.com/x"),
                      QUrl::fromLocalFile("/tmp/b.txt")});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        return {"/tmp/a folder", "/tmp/b.txt"};
    }
    void click(ui::TextBox& box) override
    {
        QTest::mouseClick(static_cast<gui::QtTextBox&>(box).widget(), Qt::LeftButton);
    }

private:
    // Takes ownership of a top-level widget and hands the same pointer back, so creation and
    // ownership fit in one expression.
    template <class Widget> Widget* own(Widget* widget)
    {
        m_owned.emplace_back(widget);
        return widget;
    }
    // map::at throws std::out_of_range for a control that was not made by this toolkit.
    QWidget* widget(const ui::Control& control) const { return m_widgets.at(&control); }
    QTreeWidget* treeWidget(const ui::TreeView& tree) const
    {
        return static_cast<QTreeWidget*>(widget(tree));
    }
    // Walks every item of the tree and returns the rectangle of the first one the adapter maps to
    // the node; when none matches, the test is marked failed and an empty rectangle is returned.
    QRect itemRect(const ui::TreeView& tree, Node node) const
    {
        QTreeWidget* widget = treeWidget(tree);
        const auto& adapter = static_cast<const gui::QtTreeView&>(tree);
        for (QTreeWidgetItemIterator it(widget); *it; ++it) {
            if (adapter.nodeOf(*it) == node)
                return widget->visualItemRect(*it);
        }
        ADD_FAILURE() << "no item shows node " << node;
        return {};
    }
    // KeypadEnter is told apart from Enter by the keypad modifier on Key_Enter, and ShiftF5 is F5
    // with Shift; a press outside the switch yields Key_unknown.
    static std::pair<Qt::Key, Qt::KeyboardModifiers> qtKeyOf(Press press)
    {
        switch (press) {
        case Press::Enter:
            return {Qt::Key_Return, {}};
        case Press::Delete:
            return {Qt::Key_Delete, {}};
        case Press::Escape:
            return {Qt::Key_Escape, {}};
        case Press::F5:
            return {Qt::Key_F5, {}};
        case Press::KeypadEnter:
            return {Qt::Key_Enter, Qt::KeypadModifier};
        case Press::ShiftF5:
            return {Qt::Key_F5, Qt::ShiftModifier};
        case Press::F4:
            return {Qt::Key_F4, {}};
        case Press::LetterA:
            return {Qt::Key_A, {}};
        }
        return {Qt::Key_unknown, {}};
    }

    // The text boxes go before their window, the controls (the test's) before the widgets.
    std::vector<std::unique_ptr<QWidget>> m_owned;
    std::unique_ptr<gui::QtTextBox> m_boxes[2];
    // Does not own: the widgets belong to m_owned or to their window.
    std::map<const ui::Control*, QWidget*> m_widgets;
};

} // namespace

// The one row of the contract, named "Qt"; each call of the lambda makes a new toolkit.
INSTANTIATE_TEST_SUITE_P(Qt, ControlsContract,
                         ::testing::Values(ToolkitRow{
                             "Qt", [] { return std::make_unique<QtToolkit>(); }}),
                         RowName);

} // namespace morvane::test
