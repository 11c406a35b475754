#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane::ui
{

// The pictures a node of the drive and folder tree shows; each toolkit draws them from its own
// image list.
enum class TreePicture {
    UnknownDrive,
    FixedDrive,
    RamDrive,
    RemovableDrive,
    RemoteDrive,
    Folder,
    OpenFolder,
};

// The nodes of a tree, whichever toolkit shows them: each node's text, picture, place in the tree
// and, for a drive node, its drive.  A node is named by its number in the order of creation,
// from 1.  Nodes are added, not removed one by one (but for the last one, when its view could not
// show it); clear() removes all of them and numbering starts again from 1.
class TreeNodes
{
public:
    using Node = int;

    struct NewNode {
        std::optional<Node> parent = std::nullopt; // nothing: a top-level node
        std::string text = {};
        TreePicture picture = TreePicture::Folder;
        // Nothing: the picture serves both states.
        std::optional<TreePicture> expandedPicture = std::nullopt;
        std::optional<char> drive = std::nullopt; // a drive node's letter, upper case
    };

    // Adds the node as the last child of its parent (or the last top-level node).
    Node add(NewNode node);
    // Takes back the node added last, which has no children yet: one its view could not show.
    void removeLast();
    void clear();

    int count() const { return static_cast<int>(m_entries.size()); }
    std::string text(Node node) const { return at(node).data.text; }
    // The picture the node shows while it is open (`expanded`) or closed.
    TreePicture picture(Node node, bool expanded) const;
    // The drive the node is on: a drive node's own, and below it its drive node's, so that no
    // one reads the letter back out of a text that a volume label shares.
    std::optional<char> driveOf(Node node) const;
    std::optional<Node> parent(Node node) const { return at(node).data.parent; }
    // By value: the caller may add nodes while it goes through them.
    std::vector<Node> children(Node node) const { return at(node).children; }
    std::vector<Node> topLevel() const { return m_topLevel; }

private:
    struct Entry {
        NewNode data;
        std::vector<Node> children;
    };
    const Entry& at(Node node) const;
    Entry& at(Node node);

    std::vector<Entry> m_entries; // node n at n - 1
    std::vector<Node> m_topLevel;
};

} // namespace morvane::ui
