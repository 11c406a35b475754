#include "platform/ui/TreeNodes.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace morvane::ui
{
namespace
{

using Node = TreeNodes::Node;

// A drive node's letter is data, not its text: a label may hold anything, a drive letter among
// it.  Every node below the drive node is on that drive.
TEST(TreeNodesTest, ADriveNodeKeepsItsLetterWhateverItsText)
{
    TreeNodes nodes;
    const Node c =
        nodes.add({.text = "C:\\x (D:)", .picture = TreePicture::FixedDrive, .drive = 'C'});
    const Node folder = nodes.add({.parent = c, .text = "Data"});
    const Node inner = nodes.add({.parent = folder, .text = "E: (F:)"});
    const Node loose = nodes.add({.text = "Loose (G:)"});
    EXPECT_EQ(nodes.driveOf(c), 'C');
    EXPECT_EQ(nodes.driveOf(folder), 'C');
    EXPECT_EQ(nodes.driveOf(inner), 'C');
    EXPECT_EQ(nodes.driveOf(loose), std::nullopt) << "a text names no drive";
    EXPECT_EQ(nodes.picture(c, true), TreePicture::FixedDrive) << "one picture serves both states";
}

// The node that its view could not show is taken back; the next one takes its number and place.
TEST(TreeNodesTest, TheNodeTakenBackLeavesTheTreeAsItWas)
{
    TreeNodes nodes;
    const Node top = nodes.add({.text = "Top"});
    const Node first = nodes.add({.parent = top, .text = "First"});
    nodes.add({.parent = top, .text = "Lost"});
    nodes.removeLast();
    EXPECT_EQ(nodes.count(), 2);
    EXPECT_EQ(nodes.children(top), std::vector<Node>{first});
    const Node next = nodes.add({.parent = first, .text = "Next"});
    EXPECT_EQ(next, 3);
    EXPECT_EQ(nodes.text(next), "Next");
    EXPECT_EQ(nodes.children(top), std::vector<Node>{first});
}

TEST(TreeNodesTest, AnUnknownNodeIsRefused)
{
    TreeNodes nodes;
    const Node top = nodes.add({.text = "Top"});
    EXPECT_THROW(nodes.add({.parent = top + 1, .text = "Orphan"}), std::out_of_range);
    EXPECT_EQ(nodes.count(), 1);
    EXPECT_THROW(nodes.text(0), std::out_of_range);
    nodes.clear();
    EXPECT_THROW(nodes.text(top), std::out_of_range);
    EXPECT_EQ(nodes.add({.text = "Again"}), 1) << "numbering starts again";
}

} // namespace
} // namespace morvane::ui
