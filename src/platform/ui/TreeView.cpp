#include "platform/ui/TreeView.h"

#include <utility>

namespace morvane::ui
{

TreeView::Node TreeView::addNode(NewNode node)
{
    const Node added = m_nodes.add(std::move(node));
    try {
        showNode(added);
    } catch (...) {
        // A node that is not shown is no node: the next one would be shown under its number.
        m_nodes.removeLast();
        throw;
    }
    return added;
}

void TreeView::clear()
{
    removeShownNodes();
    m_nodes.clear();
}

} // namespace morvane::ui
