#pragma once

#include "gui/QtControl.h"
#include "platform/ui/NodeItems.h"
#include "platform/ui/TreeView.h"

#include <QIcon>
#include <QTreeWidget>
#include <map>
#include <vector>

namespace morvane::gui
{

// A QTreeWidget as a tree view, with its pictures.  It keeps a widget item per node of nodes();
// an expanded node shows its expanded picture when it has one.
class QtTreeView : public QtControl<ui::TreeView, QTreeWidget>
{
public:
    QtTreeView(QTreeWidget* widget, std::map<ui::TreePicture, QIcon> pictures);
    ~QtTreeView() override;
    QtTreeView(const QtTreeView&) = delete;
    QtTreeView& operator=(const QtTreeView&) = delete;

    bool expanded(Node node) const override { return itemOf(node)->isExpanded(); }
    void setExpanded(Node node, bool expanded) override { itemOf(node)->setExpanded(expanded); }
    std::optional<Node> selectedNode() const override { return nodeOf(widget()->currentItem()); }
    void select(Node node) override { widget()->setCurrentItem(itemOf(node)); }
    void onEvents(Events events) override;

    // The node that a widget item shows, for the tree's events.
    std::optional<Node> nodeOf(const QTreeWidgetItem* item) const;

private:
    void showNode(Node node) override;
    void removeShownNodes() override;
    QTreeWidgetItem* itemOf(Node node) const { return m_items.at(node); }
    void showPicture(QTreeWidgetItem* item, bool expanded) const;

    std::map<ui::TreePicture, QIcon> m_pictures;
    QMetaObject::Connection m_expanded;
    QMetaObject::Connection m_collapsed;
    std::vector<QMetaObject::Connection> m_events;
    ui::NodeItems<QTreeWidgetItem*> m_items;
};

} // namespace morvane::gui
