#pragma once

// One contract for every toolkit's controls: the logic is tested against the in-memory fakes
// and runs against a toolkit's adapters, so both must behave alike.  A toolkit joins by a row: a
// ControlsToolkit that makes its adapters and does what a user does to them, named in an
// INSTANTIATE_TEST_SUITE_P of ControlsContract in its own test program.

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace morvane::test
{

// Keys as a user presses them: the logic's keys, with and without a modifier, and keys that stay
// the control's own.
enum class Press { Enter, Delete, Escape, F5, KeypadEnter, ShiftF5, F4, LetterA };

// Makes a toolkit's controls and acts on them as a user does, through the toolkit's own events.
// The toolkit owns the windows it makes; the controls go before it.
class ControlsToolkit
{
public:
    virtual ~ControlsToolkit() = default;

    virtual std::unique_ptr<ui::ComboBox> makeComboBox() = 0;
    // A list in which several items can be selected.
    virtual std::unique_ptr<ui::ListBox> makeListBox() = 0;
    // A tree on screen, with the pictures of a folder, closed and open.
    virtual std::unique_ptr<ui::TreeView> makeTreeView() = 0;
    // Two text boxes in one window, which is on screen and active.
    virtual std::pair<ui::TextBox*, ui::TextBox*> makeTextBoxes() = 0;

    // Types at the end of the box's text, one key at a time.
    virtual void type(ui::ComboBox& box, const std::string& typed) = 0;
    // Whether the toolkit has this press at all (the fake has only the logic's keys).
    virtual bool has(Press) const { return true; }
    virtual void press(ui::Control& control, Press press) = 0;
    virtual void clickNode(ui::TreeView& tree, ui::TreeView::Node node) = 0;
    // The right arrow key in the tree, which opens its current node.
    virtual void expandCurrentNode(ui::TreeView& tree) = 0;
    // A whole double click, whose first press and release are a click.
    virtual void doubleClickNode(ui::TreeView& tree, ui::TreeView::Node node) = 0;
    // Drops local files or folders on the list, with something that is none where the toolkit
    // can carry one (a web address, a name the host cannot hold); answers the host paths of the
    // local ones.
    virtual std::vector<std::string> dropFiles(ui::ListBox& list) = 0;
    // A mouse click into the box.
    virtual void click(ui::TextBox& box) = 0;
};

struct ToolkitRow {
    const char* name;
    std::function<std::unique_ptr<ControlsToolkit>()> make;
};

inline void PrintTo(const ToolkitRow& row, std::ostream* out)
{
    *out << row.name;
}

class ControlsContract : public ::testing::TestWithParam<ToolkitRow>
{
protected:
    void SetUp() override { toolkit = GetParam().make(); }
    void TearDown() override { toolkit.reset(); }

    std::unique_ptr<ControlsToolkit> toolkit;
};

// The row's name, for the tests' names.
std::string RowName(const ::testing::TestParamInfo<ToolkitRow>& row);

} // namespace morvane::test
