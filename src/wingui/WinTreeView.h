#pragma once

#include "platform/ui/NodeItems.h"
#include "platform/ui/TreeView.h"
#include "wingui/WinControl.h"

#include <map>

namespace morvane::wingui
{

// A tree view control as a tree view.  `pictures` are the indexes of the pictures in the image
// list the tree shows (TVM_SETIMAGELIST); it keeps a tree item per node of nodes(), and an
// expanded node shows its expanded picture when it has one.  The tree's notifications reach the
// adapter through its parent window.
class WinTreeView : public WinControl<ui::TreeView>
{
public:
    WinTreeView(HWND window, std::map<ui::TreePicture, int> pictures);
    WinTreeView(const WinTreeView&) = delete;
    WinTreeView& operator=(const WinTreeView&) = delete;

    bool expanded(Node node) const override;
    void setExpanded(Node node, bool expanded) override;
    std::optional<Node> selectedNode() const override;
    void select(Node node) override;
    void onEvents(Events events) override { m_events = std::move(events); }

    // The node that a tree item shows (nothing for an item that is no node), and the other way.
    std::optional<Node> nodeOf(HTREEITEM item) const;
    HTREEITEM itemOf(Node node) const { return m_items.at(node); }

private:
    void showNode(Node node) override;
    void removeShownNodes() override;
    void showPicture(Node node, bool expanded) const;
    std::optional<LRESULT> treeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void parentNotified(const NMHDR& header);

    std::map<ui::TreePicture, int> m_pictures;
    ui::NodeItems<HTREEITEM> m_items;
    Events m_events;
    bool m_clearing = false;
    Subclass m_mouse;
    Subclass m_notifications;
};

} // namespace morvane::wingui
