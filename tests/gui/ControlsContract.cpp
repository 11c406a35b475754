/*
 * Runs one set of behavior tests against whatever controls a ControlsToolkit makes, and registers
 * the in-memory fakes as the single row named fake. Each test gets a fresh toolkit from the
 * fixture's SetUp and makes its controls through it. It drives them either through the ui
 * interfaces, as the logic would, or through the toolkit's user actions (type, press, click,
 * drop), then checks what the controls report back. The fake toolkit reaches the fakes' user
 * actions by casting each control back to the fake type it made, so it must only be handed
 * controls it created itself.
 */
#include "gui/ControlsContract.h"

#include "support/FakeControls.h"

#include <optional>

namespace morvane::test
{

// Gives gtest the row's own name as the suffix of every test name, so the fake row's tests end in
// /fake.
std::string RowName(const ::testing::TestParamInfo<ToolkitRow>& row)
{
    return row.param.name;
}

namespace
{

using Strings = std::vector<std::string>;
using Node = ui::TreeView::Node;

// The in-memory fakes, acted on through their own user actions.
class FakeToolkit : public ControlsToolkit
{
public:
    // Each call hands out a new, empty fake owned by the caller; none of the fakes are kept by the
    // toolkit.
    std::unique_ptr<ui::ComboBox> makeComboBox() override
    {
        return std::make_unique<FakeComboBox>();
    }
    std::unique_ptr<ui::ListBox> makeListBox() override { return std::make_unique<FakeListBox>(); }
    std::unique_ptr<ui::TreeView> makeTreeView() override
    {
        return std::make_unique<FakeTreeView>();
    }
    // Both boxes live inside the toolkit, so the pointers stay valid only until the fixture's
    // TearDown resets the toolkit; every call answers the same two boxes.
    std::pair<ui::TextBox*, ui::TextBox*> makeTextBoxes() override
    {
        return {&m_boxes[0], &m_boxes[1]};
    }

    void type(ui::ComboBox& box, const std::string& typed) override
    {
        // The reference cast throws if the box is not a FakeComboBox, which holds for every box
        // made by makeComboBox above.
        dynamic_cast<FakeComboBox&>(box).typeText(typed);
    }
    // Only the four presses that keyOf maps have a key here, so KeysReachTheLogic skips the keypad
    // Enter, Shift+F5, F4 and letter rows for the fake.
    bool has(Press press) const override { return keyOf(press).has_value(); }
    // Dereferences keyOf without a check, so a caller must only pass presses for which has()
    // answered true; a list gets the key through FakeListBox, anything else is taken to be a
    // FakeTreeView.
    void press(ui::Control& control, Press press) override
    {
        const ui::Key key = *keyOf(press);
        if (auto* list = dynamic_cast<FakeListBox*>(&control))
            EXPECT_TRUE(list->pressKey(key));
        else
            EXPECT_TRUE(dynamic_cast<FakeTreeView&>(control).pressKey(key));
    }
    void clickNode(ui::TreeView& tree, Node node) override
    {
        dynamic_cast<FakeTreeView&>(tree).clickNode(node);
    }
    // Needs a current node, since selectedNode() is dereferenced; TreeReportsWhatTheUserDoes calls
    // select(a) before this.
    void expandCurrentNode(ui::TreeView& tree) override
    {
        dynamic_cast<FakeTreeView&>(tree).expandNode(*tree.selectedNode());
    }
    void doubleClickNode(ui::TreeView& tree, Node node) override
    {
        dynamic_cast<FakeTreeView&>(tree).doubleClickNode(node);
    }
    // The fake drops only the two local paths and nothing that is no file, so the answer equals
    // what is dropped; the contract test then expects exactly one drop carrying both.
    std::vector<std::string> dropFiles(ui::ListBox& list) override
    {
        const Strings paths = {"/tmp/a folder", "/tmp/b.txt"};
        dynamic_cast<FakeListBox&>(list).drop(paths);
        return paths;
    }
    void click(ui::TextBox& box) override { dynamic_cast<FakeTextBox&>(box).click(); }

private:
    // Maps a press to the key the logic sees; the default branch covers every press the fake
    // cannot produce, and has() reads that empty answer as absence.
    static std::optional<ui::Key> keyOf(Press press)
    {
        switch (press) {
        case Press::Enter:
            return ui::Key::Enter;
        case Press::Delete:
            return ui::Key::Delete;
        case Press::Escape:
            return ui::Key::Escape;
        case Press::F5:
            return ui::Key::F5;
        default:
            return std::nullopt;
        }
    }

    // Backs the two pointers makeTextBoxes answers.
    FakeTextBox m_boxes[2];
};

// Reads a list's items by index from 0 to count()-1, so the tests can compare the whole list at
// once.
Strings Items(const ui::ListBox& list)
{
    Strings items;
    for (int i = 0; i < list.count(); ++i)
        items.push_back(list.item(i));
    return items;
}

// The same walk for a combo box's entries; typed text is not among them.
Strings Items(const ui::ComboBox& box)
{
    Strings items;
    for (int i = 0; i < box.count(); ++i)
        items.push_back(box.item(i));
    return items;
}

} // namespace

// One row, fake, whose factory makes a new FakeToolkit for every test through SetUp; other
// toolkits add their own rows in their own test programs.
INSTANTIATE_TEST_SUITE_P(Fake, ControlsContract,
                         ::testing::Values(ToolkitRow{
                             "fake", [] { return std::make_unique<FakeToolkit>(); }}),
                         RowName);

// A combo's text is set only by setText or typing: adding items leaves it empty, a set text
// survives later adds, and clear() empties both the items and the text.
TEST_P(ControlsContract, ComboTextChangesOnlyWhenSet)
{
    auto box = toolkit->makeComboBox();
    EXPECT_EQ(box->text(), "");
    box->addItem("1");
    box->addItem("2");
    EXPECT_EQ(box->text(), ""); // adding does not pick an entry
    box->setText("2");
    box->addItem("3");
    EXPECT_EQ(box->text(), "2");
    // A text that matches no item is kept as the text, and count stays at 3.
    box->setText("typed 7");
    EXPECT_EQ(box->text(), "typed 7");
    EXPECT_EQ(Items(*box), (Strings{"1", "2", "3"})); // a typed text is no new entry
    box->clear();
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->text(), "");
}

// A key box for a record number: what the user types keeps its digits only; what the logic sets
// stays as set.
TEST_P(ControlsContract, ComboTakesWholeNumbersOnlyWhenAsked)
{
    // Each case gives the filter setting, the keys typed and the text expected; for example with
    // the filter on, -4.5 keeps 4 and 5 and loses the minus and the point, giving 45, and abc
    // leaves nothing.
    const struct {
        bool numbersOnly;
        std::string typed;
        std::string shown;
    } cases[] = {
        {true, "1a2 3", "123"},    {true, "-4.5", "45"},      {true, "abc", ""},
        {false, "1a2 3", "1a2 3"}, {false, "k.bin", "k.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + (c.numbersOnly ? " into a number box" : ""));
        // A new box for every case, so the filter of one case never carries into the next.
        auto box = toolkit->makeComboBox();
        if (c.numbersOnly)
            box->acceptWholeNumbersOnly();
        toolkit->type(*box, c.typed);
        EXPECT_EQ(box->text(), c.shown);
        // setText bypasses the digit filter even in a number box: x7 stays x7.
        box->setText("x7");
        EXPECT_EQ(box->text(), "x7");
    }
}

TEST_P(ControlsContract, ListAppends)
{
    auto list = toolkit->makeListBox();
    // Mixed case and a leading underscore show the list does not sort: items stay in the order
    // they were added.
    const Strings added = {"beta", "Alpha", "_under", "alpha", "Gamma", "ALPHA"};
    for (const auto& name : added)
        list->addItem(name);
    EXPECT_EQ(Items(*list), added);
}

TEST_P(ControlsContract, ListSelectionFollowsItsItems)
{
    auto list = toolkit->makeListBox();
    for (const char* entry : {"a", "b", "c", "d"})
        list->addItem(entry);
    // Items 1 and 3 (b and d) are selected; after removing item 0 they must move to indices 0 and
    // 2 with their items.
    list->setSelected(1, true);
    list->setSelected(3, true);
    list->setItem(1, "b (encrypted)");
    EXPECT_TRUE(list->selected(1)); // a changed text keeps its selection
    list->removeItem(0);
    EXPECT_EQ(Items(*list), (Strings{"b (encrypted)", "c", "d"}));
    EXPECT_TRUE(list->selected(0));
    EXPECT_FALSE(list->selected(1));
    EXPECT_TRUE(list->selected(2));
    list->setSelected(0, false);
    EXPECT_FALSE(list->selected(0));
    // After clear() and a new add, index 0 is a new item and carries no selection from the old
    // item 0.
    list->clear();
    EXPECT_EQ(list->count(), 0);
    list->addItem("new");
    EXPECT_FALSE(list->selected(0));
}

TEST_P(ControlsContract, TreeNumbersNodesInOrderOfCreation)
{
    auto tree = toolkit->makeTreeView();
    // Top-level drive nodes carry a drive letter; folder nodes give a parent and a second picture
    // for their open state.
    const auto drive = [&](const char* text, char letter) {
        return tree->addNode(
            {.text = text, .picture = ui::TreePicture::FixedDrive, .drive = letter});
    };
    const auto folder = [&](Node parent, const char* text) {
        return tree->addNode({.parent = parent,
                              .text = text,
                              .picture = ui::TreePicture::Folder,
                              .expandedPicture = ui::TreePicture::OpenFolder});
    };
    const Node c = drive(" (C:)", 'C');
    const Node d = drive("Data (D:)", 'D');
    const Node windows = folder(c, "Windows");
    const Node docs = folder(c, "My Documents");
    const Node fonts = folder(windows, "Fonts");
    // Nodes are numbered 1, 2, 3 and so on in creation order across the whole tree, whatever their
    // parent: Fonts, the fifth made, is 5 though it sits under Windows.
    EXPECT_EQ((std::vector<Node>{c, d, windows, docs, fonts}), (std::vector<Node>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tree->nodes().count(), 5);
    EXPECT_EQ(tree->nodes().topLevel(), (std::vector<Node>{c, d}));
    EXPECT_EQ(tree->nodes().children(c), (std::vector<Node>{windows, docs}));
    EXPECT_EQ(tree->nodes().parent(fonts), std::optional<Node>(windows));
    EXPECT_EQ(tree->nodes().parent(d), std::optional<Node>());
    EXPECT_EQ(tree->nodes().text(fonts), "Fonts");
    EXPECT_EQ(tree->nodes().driveOf(d), 'D');
    // Fonts has no drive of its own and reports C, the drive of its top-level ancestor (Fonts,
    // Windows, C:).
    EXPECT_EQ(tree->nodes().driveOf(fonts), 'C');
    EXPECT_EQ(tree->nodes().picture(fonts, false), ui::TreePicture::Folder);
    EXPECT_EQ(tree->nodes().picture(fonts, true), ui::TreePicture::OpenFolder);

    // Expanding a node opens only that node; its child Windows stays closed.
    tree->setExpanded(c, true);
    EXPECT_TRUE(tree->expanded(c));
    EXPECT_FALSE(tree->expanded(windows));
    tree->select(docs);
    EXPECT_EQ(tree->selectedNode(), std::optional<Node>(docs));

    // clear() drops every node and the selection, and the next node made is numbered 1 again.
    tree->clear();
    EXPECT_EQ(tree->nodes().count(), 0);
    EXPECT_EQ(tree->selectedNode(), std::optional<Node>());
    EXPECT_EQ(drive("(A:)", 'A'), 1); // numbering starts again
}

// The keys the logic acts on reach it from every control, with any modifier; other keys stay the
// control's own.  A toolkit's row presses real keys.
TEST_P(ControlsContract, KeysReachTheLogic)
{
    // Each case names a press and the key the logic must receive, or none when the control keeps
    // the press; a key with a modifier arrives as the plain key, e.g. Shift+F5 as F5.
    const struct {
        const char* name;
        Press press;
        std::optional<ui::Key> reaches;
    } cases[] = {
        {"Enter", Press::Enter, ui::Key::Enter},
        {"Delete", Press::Delete, ui::Key::Delete},
        {"Escape", Press::Escape, ui::Key::Escape},
        {"F5", Press::F5, ui::Key::F5},
        {"keypad Enter", Press::KeypadEnter, ui::Key::Enter},
        {"Shift+F5", Press::ShiftF5, ui::Key::F5},
        {"F4", Press::F4, std::nullopt},
        {"a letter", Press::LetterA, std::nullopt},
    };
    for (const auto& c : cases) {
        // Presses the toolkit cannot make are skipped rather than failed.
        if (!toolkit->has(c.press))
            continue;
        SCOPED_TRACE(c.name);
        // A fresh list and tree for every case, both sharing one handler that records each key it
        // is given and answers true.
        auto list = toolkit->makeListBox();
        auto tree = toolkit->makeTreeView();
        std::vector<ui::Key> reported;
        const auto handler = [&](ui::Key pressed) {
            reported.push_back(pressed);
            return true;
        };
        list->onKey(handler);
        tree->onKey(handler);
        const std::vector<ui::Key> expected =
            c.reaches ? std::vector<ui::Key>{*c.reaches} : std::vector<ui::Key>{};
        toolkit->press(*list, c.press);
        EXPECT_EQ(reported, expected) << "in the list";
        // Emptied between the two controls, so each control's check sees only its own reports.
        reported.clear();
        toolkit->press(*tree, c.press);
        EXPECT_EQ(reported, expected) << "in the tree";
    }
}

// A click makes its node current, then is reported as a click; a click on the current node is a
// click alone; select() makes a node current as a click would; an expansion and a double click
// are reported.  A toolkit's row uses the mouse and the keyboard.
TEST_P(ControlsContract, TreeReportsWhatTheUserDoes)
{
    auto tree = toolkit->makeTreeView();
    const auto a = tree->addNode({.text = "A"});
    const auto b = tree->addNode({.text = "B"});
    // The child is node 3 and is never acted on; it gives node 1 something to expand.
    tree->addNode({.parent = a, .text = "Child"});
    Strings events;
    // Makes one recorder per event kind; each entry reads as the kind and the node number, e.g.
    // clicked 2.
    auto record = [&](const char* what) {
        return [&events, what](Node node) {
            events.push_back(what + std::string(" ") + std::to_string(node));
        };
    };
    tree->onEvents({.madeCurrent = record("current"),
                    .clicked = record("clicked"),
                    .expanded = record("expanded"),
                    .doubleClicked = record("double")});

    toolkit->clickNode(*tree, b);
    EXPECT_EQ(events, (Strings{"current 2", "clicked 2"}));
    events.clear();
    // B is already current, so only the click is reported.
    toolkit->clickNode(*tree, b);
    EXPECT_EQ(events, Strings{"clicked 2"});
    events.clear();
    // select() reports the node as made current but not as clicked.
    tree->select(a);
    EXPECT_EQ(events, Strings{"current 1"});
    events.clear();
    toolkit->expandCurrentNode(*tree);
    EXPECT_EQ(events, Strings{"expanded 1"});
    EXPECT_TRUE(tree->expanded(a));
    events.clear();
    // A is current at this point, so the double click on B first makes B current, then reports its
    // first press as a click, then the double click.
    toolkit->doubleClickNode(*tree, b);
    EXPECT_EQ(events, (Strings{"current 2", "clicked 2", "double 2"}));
}

// Files and folders dropped on a list reach the logic as host paths; what is no local file is
// not passed on.
TEST_P(ControlsContract, ListReportsDroppedFiles)
{
    auto list = toolkit->makeListBox();
    std::vector<Strings> drops;
    list->onDrop([&](const Strings& paths) { drops.push_back(paths); });
    // The toolkit answers the host paths of its local items; anything else it dropped must not
    // appear in the one reported drop.
    const Strings local = toolkit->dropFiles(*list);
    EXPECT_EQ(local.size(), 2u);
    EXPECT_EQ(drops, std::vector<Strings>{local});
}

// The keyboard focus: one control holds it; a click into a text box is reported and gives it the
// focus; the focus going to another control, or the box being disabled while it holds the focus,
// is reported as leaving it.
TEST_P(ControlsContract, TextBoxReportsClicksAndLeaving)
{
    // Both boxes belong to the toolkit; the test holds plain pointers to them.
    auto [first, second] = toolkit->makeTextBoxes();
    Strings events;
    first->onClick([&] { events.push_back("click"); });
    first->onLeave([&] { events.push_back("leave"); });

    toolkit->click(*first);
    EXPECT_EQ(events, Strings{"click"});
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(second->hasFocus());

    // Moving the focus to the second box is reported as the first box leaving, with no further
    // click.
    second->setFocus();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(first->hasFocus());
    EXPECT_EQ(events, (Strings{"click", "leave"}));

    first->setFocus();
    EXPECT_TRUE(first->hasFocus());
    // Emptied so that only the leave caused by disabling is checked.
    events.clear();
    // Disabling the focused box takes its focus away and reports a leave, as moving the focus
    // does.
    first->setEnabled(false);
    EXPECT_FALSE(first->hasFocus());
    EXPECT_EQ(events, Strings{"leave"});
}

} // namespace morvane::test
