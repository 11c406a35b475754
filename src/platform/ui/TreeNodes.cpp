/*
 * Stores nodes in one vector, node n at index n - 1, each with its creation data and its
 * children's numbers, plus the top-level numbers. Every lookup goes through at(), which throws
 * out_of_range outside 1..count().
 */
#include "platform/ui/TreeNodes.h"

#include <stdexcept>
#include <utility>

namespace morvane::ui
{

TreeNodes::Node TreeNodes::add(NewNode node)
{
    const auto parent = node.parent;
    // A missing parent throws here, before anything is stored.
    if (parent)
        (void)at(*parent);
    m_entries.push_back({std::move(node), {}});
    const Node added = count();
    (parent ? at(*parent).children : m_topLevel).push_back(added);
    return added;
}

void TreeNodes::removeLast()
{
    if (m_entries.empty())
        return;
    const Node last = count();
    // Nothing was added after the last node, so it ends its parent's children or the top level,
    // and pop_back() removes exactly it.
    const auto parent = at(last).data.parent;
    (parent ? at(*parent).children : m_topLevel).pop_back();
    m_entries.pop_back();
}

void TreeNodes::clear()
{
    m_entries.clear();
    m_topLevel.clear();
}

TreePicture TreeNodes::picture(Node node, bool expanded) const
{
    const NewNode& data = at(node).data;
    return expanded && data.expandedPicture ? *data.expandedPicture : data.picture;
}

std::optional<char> TreeNodes::driveOf(Node node) const
{
    while (const auto up = parent(node))
        node = *up;
    return at(node).data.drive;
}

const TreeNodes::Entry& TreeNodes::at(Node node) const
{
    if (node < 1 || node > count())
        throw std::out_of_range("tree view: no node " + std::to_string(node));
    return m_entries[static_cast<std::size_t>(node - 1)];
}

TreeNodes::Entry& TreeNodes::at(Node node)
{
    return const_cast<Entry&>(std::as_const(*this).at(node));
}

} // namespace morvane::ui
