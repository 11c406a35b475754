#include "gui/QtTreeView.h"

#include "qtui/QtText.h"

#include <stdexcept>

namespace morvane::gui
{

namespace
{

constexpr int NodeRole = Qt::UserRole;

} // namespace

QtTreeView::QtTreeView(QTreeWidget* widget, std::map<std::string, QIcon> images)
    : QtControl(widget), m_images(std::move(images))
{
    m_expanded = QObject::connect(widget, &QTreeWidget::itemExpanded, widget,
                                  [this](QTreeWidgetItem* item) { showImage(item, true); });
    m_collapsed = QObject::connect(widget, &QTreeWidget::itemCollapsed, widget,
                                   [this](QTreeWidgetItem* item) { showImage(item, false); });
}

QtTreeView::~QtTreeView()
{
    QObject::disconnect(m_expanded);
    QObject::disconnect(m_collapsed);
    for (const auto& connection : m_events)
        QObject::disconnect(connection);
}

void QtTreeView::onEvents(Events events)
{
    for (const auto& connection : m_events)
        QObject::disconnect(connection);
    m_events.clear();
    // Each signal reaches its handler with the node of the item, and not at all for an item that
    // is no node (the current item cleared with the tree).
    auto forward = [this](std::function<void(Node)> handler) {
        return [this, handler = std::move(handler)](QTreeWidgetItem* item) {
            if (const auto node = nodeOf(item); node && handler)
                handler(*node);
        };
    };
    QTreeWidget* tree = widget();
    m_events = {
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                         forward(std::move(events.madeCurrent))),
        QObject::connect(tree, &QTreeWidget::itemClicked, tree, forward(std::move(events.clicked))),
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree,
                         forward(std::move(events.expanded))),
        QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree,
                         forward(std::move(events.doubleClicked))),
    };
}

ui::TreeView::Node QtTreeView::addNode(const NewNode& node)
{
    if (!node.key.empty() && findKey(node.key))
        throw std::invalid_argument("tree view: key in use: " + node.key);
    QTreeWidgetItem* item =
        node.parent ? new QTreeWidgetItem(at(*node.parent).item) : new QTreeWidgetItem(widget());
    m_items.push_back({node, item});
    const Node index = nodeCount();
    item->setText(0, ShownInQt(node.text));
    item->setData(0, NodeRole, index);
    showImage(item, false);
    return index;
}

void QtTreeView::clear()
{
    widget()->clear();
    m_items.clear();
}

std::optional<ui::TreeView::Node> QtTreeView::findKey(std::string_view key) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!key.empty() && m_items[i].data.key == key)
            return static_cast<Node>(i + 1);
    }
    return std::nullopt;
}

std::vector<ui::TreeView::Node> QtTreeView::children(Node node) const
{
    std::vector<Node> nodes;
    const QTreeWidgetItem* item = at(node).item;
    for (int i = 0; i < item->childCount(); ++i)
        nodes.push_back(*nodeOf(item->child(i)));
    return nodes;
}

std::vector<ui::TreeView::Node> QtTreeView::topLevel() const
{
    std::vector<Node> nodes;
    for (int i = 0; i < widget()->topLevelItemCount(); ++i)
        nodes.push_back(*nodeOf(widget()->topLevelItem(i)));
    return nodes;
}

std::optional<ui::TreeView::Node> QtTreeView::nodeOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return std::nullopt;
    bool ok = false;
    const int node = item->data(0, NodeRole).toInt(&ok);
    if (!ok || node < 1 || node > nodeCount() || m_items[node - 1].item != item)
        return std::nullopt;
    return node;
}

const QtTreeView::Entry& QtTreeView::at(Node node) const
{
    if (node < 1 || node > nodeCount())
        throw std::out_of_range("tree view: no node " + std::to_string(node));
    return m_items[static_cast<std::size_t>(node - 1)];
}

void QtTreeView::showImage(QTreeWidgetItem* item, bool expanded) const
{
    const auto node = nodeOf(item);
    if (!node)
        return;
    const NewNode& data = at(*node).data;
    const std::string& key =
        expanded && !data.expandedImage.empty() ? data.expandedImage : data.image;
    const auto icon = m_images.find(key);
    item->setIcon(0, icon != m_images.end() ? icon->second : QIcon());
}

} // namespace morvane::gui
