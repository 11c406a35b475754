#pragma once

#include "platform/ui/Control.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::ui
{

// A tree of nodes.  A node is named by its index: its number in the order of creation, from 1.
// Nodes are only added, never removed one by one; clear() removes all of them and numbering
// starts again from 1.  Images are keys into the tree's image list.
class TreeView : public Control
{
public:
    using Node = int;

    struct NewNode {
        std::optional<Node> parent; // nothing: a top-level node
        std::string key;            // may be empty; non-empty keys are unique
        std::string text;
        std::string image;
        std::string expandedImage; // empty: the image serves both states
    };

    // Adds the node as the last child of its parent (or the last top-level node).
    virtual Node addNode(const NewNode& node) = 0;
    virtual void clear() = 0;
    virtual int nodeCount() const = 0;

    virtual std::optional<Node> findKey(std::string_view key) const = 0;
    virtual std::string key(Node node) const = 0;
    virtual std::string text(Node node) const = 0;
    virtual std::string image(Node node) const = 0;
    virtual std::string expandedImage(Node node) const = 0;

    virtual std::optional<Node> parent(Node node) const = 0;
    virtual std::vector<Node> children(Node node) const = 0; // in the order they were added
    virtual std::vector<Node> topLevel() const = 0;

    virtual bool expanded(Node node) const = 0;
    virtual void setExpanded(Node node, bool expanded) = 0;
    virtual std::optional<Node> selectedNode() const = 0;
    // Makes the node the current one, as a click would, and reports it as madeCurrent.
    virtual void select(Node node) = 0;

    // What the user does to the nodes, as it happens.
    struct Events {
        // The node became the current one: by a click, by the arrow keys, or by select().
        std::function<void(Node)> madeCurrent;
        // A mouse click on a node; after madeCurrent when the click made it current.
        std::function<void(Node)> clicked;
        // The node was opened to show its children.
        std::function<void(Node)> expanded;
        std::function<void(Node)> doubleClicked;
    };
    virtual void onEvents(Events events) = 0;
};

// The texts of the nodes from the top-level node down to `node`, joined by '\'.
std::string FullPath(const TreeView& tree, TreeView::Node node);

} // namespace morvane::ui
