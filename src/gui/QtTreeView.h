#pragma once

#include "gui/QtControl.h"
#include "platform/ui/TreeView.h"

#include <QIcon>
#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

namespace morvane::gui
{

// A QTreeWidget as a tree view, with its image list.  An expanded node shows its expanded
// image when it has one.
class QtTreeView : public QtControl<ui::TreeView, QTreeWidget>
{
public:
    QtTreeView(QTreeWidget* widget, std::map<std::string, QIcon> images);
    ~QtTreeView() override;
    QtTreeView(const QtTreeView&) = delete;
    QtTreeView& operator=(const QtTreeView&) = delete;

    Node addNode(const NewNode& node) override;
    void clear() override;
    int nodeCount() const override { return static_cast<int>(m_items.size()); }
    std::optional<Node> findKey(std::string_view key) const override;
    std::string key(Node node) const override { return at(node).data.key; }
    std::string text(Node node) const override { return at(node).data.text; }
    std::string image(Node node) const override { return at(node).data.image; }
    std::string expandedImage(Node node) const override { return at(node).data.expandedImage; }
    std::optional<Node> parent(Node node) const override { return at(node).data.parent; }
    std::vector<Node> children(Node node) const override;
    std::vector<Node> topLevel() const override;
    bool expanded(Node node) const override { return at(node).item->isExpanded(); }
    void setExpanded(Node node, bool expanded) override { at(node).item->setExpanded(expanded); }
    std::optional<Node> selectedNode() const override { return nodeOf(widget()->currentItem()); }
    void select(Node node) override { widget()->setCurrentItem(at(node).item); }
    void onEvents(Events events) override;

    // The node that a widget item shows, for the tree's events.
    std::optional<Node> nodeOf(const QTreeWidgetItem* item) const;

private:
    struct Entry {
        NewNode data;
        QTreeWidgetItem* item;
    };
    const Entry& at(Node node) const;
    void showImage(QTreeWidgetItem* item, bool expanded) const;

    std::map<std::string, QIcon> m_images;
    QMetaObject::Connection m_expanded;
    QMetaObject::Connection m_collapsed;
    std::vector<QMetaObject::Connection> m_events;
    std::vector<Entry> m_items; // node n at n - 1
};

} // namespace morvane::gui
