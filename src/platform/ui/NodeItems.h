#pragma once

#include "platform/ui/TreeNodes.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace morvane::ui
{

// What a toolkit keeps of each node of a tree's nodes(): its own item (a widget item, a tree
// item handle, a fake's state), added as the node is shown.
template <class Item> class NodeItems
{
public:
    using Node = TreeNodes::Node;

    void add(Item item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }

    // A node that is not shown is a fault of the caller: fail loudly.
    const Item& at(Node node) const
    {
        if (!holds(node))
            throw std::out_of_range("tree view: no node " + std::to_string(node));
        return m_items[static_cast<std::size_t>(node - 1)];
    }
    Item& at(Node node) { return const_cast<Item&>(std::as_const(*this).at(node)); }

    // Whether `item` shows `node`: the node a toolkit's item names may be gone with a clear().
    // `item` may be of another type that compares with an Item (a pointer to const).
    template <class Shown> bool shows(Node node, const Shown& item) const
    {
        return holds(node) && m_items[static_cast<std::size_t>(node - 1)] == item;
    }

private:
    bool holds(Node node) const
    {
        return node >= 1 && static_cast<std::size_t>(node) <= m_items.size();
    }

    std::vector<Item> m_items; // node n's at n - 1
};

} // namespace morvane::ui
