#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TreeNodes.h"

#include <functional>
#include <optional>

namespace morvane::ui
{

// A tree of nodes.  What the nodes are (texts, pictures, places, drives) is held once, in
// nodes(), for every toolkit; a toolkit's tree only shows them and keeps its own items for them.
class TreeView : public Control
{
public:
    using Node = TreeNodes::Node;
    using NewNode = TreeNodes::NewNode;

    const TreeNodes& nodes() const { return m_nodes; }
    // Adds the node to nodes() and shows it as the last child of its parent.
    Node addNode(NewNode node);
    void clear();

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

protected:
    // The toolkit shows `node`, which nodes() holds already, as the last child of its parent.
    virtual void showNode(Node node) = 0;
    // The toolkit takes away everything it shows; nodes() still holds the nodes meanwhile.
    virtual void removeShownNodes() = 0;

private:
    TreeNodes m_nodes;
};

} // namespace morvane::ui
