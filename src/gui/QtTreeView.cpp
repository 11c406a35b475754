/*
 * Adapts a QTreeWidget to the tree view interface. showNode creates an item per node under its
 * parent's item and stores the node number in a user role, while m_items maps nodes back to items.
 * nodeOf checks both directions, so stale items yield no node. Expand and collapse signals swap an
 * item's picture, and onEvents forwards four item signals to the logic's handlers.
 */
#include "gui/QtTreeView.h"

#include "qtui/QtText.h"

namespace morvane::gui
{

namespace
{

constexpr int NodeRole = Qt::UserRole;

} // namespace

QtTreeView::QtTreeView(QTreeWidget* widget, std::map<ui::TreePicture, QIcon> pictures)
    : QtControl(widget), m_pictures(std::move(pictures))
{
    // Connected with the widget as context, so the connections end if the widget goes first.
    m_expanded = QObject::connect(widget, &QTreeWidget::itemExpanded, widget,
                                  [this](QTreeWidgetItem* item) { showPicture(item, true); });
    m_collapsed = QObject::connect(widget, &QTreeWidget::itemCollapsed, widget,
                                   [this](QTreeWidgetItem* item) { showPicture(item, false); });
}

QtTreeView::~QtTreeView()
{
    // The lambdas capture this, so every connection is cut here, because the widget may outlive
    // the adapter.
    QObject::disconnect(m_expanded);
    QObject::disconnect(m_collapsed);
    for (const auto& connection : m_events)
        QObject::disconnect(connection);
}

void QtTreeView::onEvents(Events events)
{
    // Calling onEvents again replaces the earlier handlers instead of adding to them.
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

void QtTreeView::showNode(Node node)
{
    const auto parent = nodes().parent(node);
    // The parent's item is looked up in m_items, so a parent is shown before its children.
    auto* item = parent ? new QTreeWidgetItem(itemOf(*parent)) : new QTreeWidgetItem(widget());
    m_items.add(item);
    item->setText(0, ShownInQt(nodes().text(node)));
    item->setData(0, NodeRole, node);
    showPicture(item, false);
}

void QtTreeView::removeShownNodes()
{
    // Clearing deletes the widget items, so m_items is emptied straight after to drop the dead
    // pointers.
    widget()->clear();
    m_items.clear();
}

std::optional<ui::TreeView::Node> QtTreeView::nodeOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return std::nullopt;
    bool ok = false;
    const int node = item->data(0, NodeRole).toInt(&ok);
    // A role that is no integer gives no node, and so does an item that m_items no longer maps to
    // that node, such as one left from before removeShownNodes.
    if (!ok || !m_items.shows(node, item))
        return std::nullopt;
    return node;
}

void QtTreeView::showPicture(QTreeWidgetItem* item, bool expanded) const
{
    const auto node = nodeOf(item);
    if (!node)
        return;
    const auto icon = m_pictures.find(nodes().picture(*node, expanded));
    // A picture with no icon in the map shows none.
    item->setIcon(0, icon != m_pictures.end() ? icon->second : QIcon());
}

} // namespace morvane::gui
