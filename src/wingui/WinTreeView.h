#pragma once

#include "platform/ui/TreeView.h"
#include "wingui/WinControl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvane::wingui
{

// A tree view control as a tree view.  `images` are the keys of the pictures in the image list
// the tree shows (TVM_SETIMAGELIST), each with its index there; an expanded node shows its
// expanded image when it has one.  The tree's notifications reach the adapter through its
// parent window.
class WinTreeView : public WinControl<ui::TreeView>
{
public:
    WinTreeView(HWND window, std::map<std::string, int> images);
    WinTreeView(const WinTreeView&) = delete;
    WinTreeView& operator=(const WinTreeView&) = delete;

    Node addNode(const NewNode& node) override;
    void clear() override;
    int nodeCount() const override { return static_cast<int>(m_nodes.size()); }
    std::optional<Node> findKey(std::string_view key) const override;
    std::string key(Node node) const override { return at(node).data.key; }
    std::string text(Node node) const override { return at(node).data.text; }
    std::string image(Node node) const override { return at(node).data.image; }
    std::string expandedImage(Node node) const override { return at(node).data.expandedImage; }
    std::optional<Node> parent(Node node) const override { return at(node).data.parent; }
    std::vector<Node> children(Node node) const override { return at(node).children; }
    std::vector<Node> topLevel() const override { return m_topLevel; }
    bool expanded(Node node) const override;
    void setExpanded(Node node, bool expanded) override;
    std::optional<Node> selectedNode() const override;
    void select(Node node) override;
    void onEvents(Events events) override { m_events = std::move(events); }

    // The node that a tree item shows (nothing for an item that is no node), and the other way.
    std::optional<Node> nodeOf(HTREEITEM item) const;
    HTREEITEM itemOf(Node node) const { return at(node).item; }

private:
    struct Entry {
        NewNode data;
        HTREEITEM item;
        std::vector<Node> children;
    };
    const Entry& at(Node node) const;
    void showImage(Node node, bool expanded) const;
    std::optional<LRESULT> treeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void parentNotified(const NMHDR& header);

    std::map<std::string, int> m_images;
    std::vector<Entry> m_nodes; // node n at n - 1
    std::vector<Node> m_topLevel;
    std::map<std::string, Node, std::less<>> m_keys;
    Events m_events;
    bool m_clearing = false;
    Subclass m_mouse;
    Subclass m_notifications;
};

} // namespace morvane::wingui
