/*
 * Adapts a Win32 tree view to the TreeView interface. showNode inserts one control item per node,
 * storing the node in the item's lParam and the handle in m_items; nodeOf maps an item back only
 * while m_items still pairs the two. Two subclasses feed events: one on the tree for clicks and
 * double clicks, and one on its parent for WM_NOTIFY selection and expansion notifications.
 * Pictures follow the expanded state through showPicture.
 */
#include "wingui/WinTreeView.h"

#include "winui/WinText.h"

#include <stdexcept>
#include <windowsx.h>

namespace morvane::wingui
{

WinTreeView::WinTreeView(HWND window, std::map<ui::TreePicture, int> pictures)
    : WinControl(window), m_pictures(std::move(pictures)),
      m_mouse(window, [this](HWND hwnd, UINT message, WPARAM wParam,
                             LPARAM lParam) { return treeMessage(hwnd, message, wParam, lParam); }),
      m_notifications(
          ::GetParent(window),
          [this, window](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
              const auto* header = reinterpret_cast<const NMHDR*>(lParam);
              // The parent receives notifications from all of its children, and only those sent by
              // this tree are handled.
              if (message == WM_NOTIFY && header->hwndFrom == window)
                  parentNotified(*header);
              return std::nullopt;
          })
{
}

void WinTreeView::showNode(Node node)
{
    const auto parent = nodes().parent(node);
    const std::wstring shown = ShownWide(nodes().text(node));
    TVINSERTSTRUCTW insert{};
    // The parent's item is looked up in m_items, so a node's parent has to be shown before the
    // node itself. Root nodes go under TVI_ROOT.
    insert.hParent = parent ? itemOf(*parent) : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(shown.c_str());
    // lParam carries the node so that nodeOf can recover it from an item handle.
    insert.item.lParam = node;
    const auto item = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(window(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (item == nullptr)
        throw std::runtime_error("tree view: the control took no node");
    m_items.add(item);
    // Every node starts with its collapsed picture.
    showPicture(node, false);
}

void WinTreeView::removeShownNodes()
{
    // The control makes no other item current while all of them go.
    m_clearing = true;
    ::SendMessageW(window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // Selection notifications sent during the delete arrive while m_clearing is set, and
    // parentNotified ignores them.
    m_clearing = false;
    m_items.clear();
}

bool WinTreeView::expanded(Node node) const
{
    return (::SendMessageW(window(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(itemOf(node)),
                           TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

void WinTreeView::setExpanded(Node node, bool expanded)
{
    const HTREEITEM item = itemOf(node);
    ::SendMessageW(window(), TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE,
                   reinterpret_cast<LPARAM>(item));
    // The state is read back to see whether TVM_EXPAND took effect.
    if (this->expanded(node) != expanded) {
        // A node without children is marked alone; its children show open when they come.
        TVITEMW state{};
        state.mask = TVIF_STATE;
        state.hItem = item;
        state.stateMask = TVIS_EXPANDED;
        state.state = expanded ? TVIS_EXPANDED : 0;
        ::SendMessageW(window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&state));
    }
    // The picture is set from the requested state.
    showPicture(node, expanded);
}

std::optional<ui::TreeView::Node> WinTreeView::selectedNode() const
{
    // TVGN_CARET gives the selected item, or null when there is none, and nodeOf turns null into
    // nothing.
    return nodeOf(
        reinterpret_cast<HTREEITEM>(::SendMessageW(window(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void WinTreeView::select(Node node)
{
    ::SendMessageW(window(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(itemOf(node)));
}

std::optional<ui::TreeView::Node> WinTreeView::nodeOf(HTREEITEM item) const
{
    if (item == nullptr)
        return std::nullopt;
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!::SendMessageW(window(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return std::nullopt;
    const auto node = static_cast<Node>(data.lParam);
    // An item's lParam can name a node that is now shown by another item. Checking the pair in
    // m_items makes a stale item yield nothing.
    if (!m_items.shows(node, item))
        return std::nullopt;
    return node;
}

void WinTreeView::showPicture(Node node, bool expanded) const
{
    // The node chooses its picture for the given state. A picture with no entry in m_pictures gets
    // no image index.
    const auto picture = m_pictures.find(nodes().picture(node, expanded));
    TVITEMW data{};
    data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    data.hItem = itemOf(node);
    // I_IMAGENONE keeps the room of a picture free without drawing one.
    data.iImage = data.iSelectedImage = picture != m_pictures.end() ? picture->second : I_IMAGENONE;
    ::SendMessageW(window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

std::optional<LRESULT> WinTreeView::treeMessage(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return std::nullopt;
    TVHITTESTINFO hit{};
    // GET_X_LPARAM keeps negative coordinates signed, which LOWORD would not.
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::SendMessageW(window, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // The node is found before the default handling runs, from the tree as it was when the button
    // was pressed.
    const auto node = (hit.flags & TVHT_ONITEM) != 0 ? nodeOf(hit.hItem) : std::nullopt;
    // The control makes the node current as it handles the press: the click is reported after
    // that, so that a click that made its node current comes second.
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    // The second press of a double click arrives as WM_LBUTTONDBLCLK, so it fires doubleClicked,
    // not clicked.
    const auto& handler = message == WM_LBUTTONDOWN ? m_events.clicked : m_events.doubleClicked;
    // The press may have changed the tree (F5 rebuilds it): a node no longer shown gets nothing.
    if (node && m_items.shows(*node, hit.hItem) && handler)
        handler(*node);
    return result;
}

void WinTreeView::parentNotified(const NMHDR& header)
{
    // Selection changes made while removeShownNodes runs are not reported, because the nodes they
    // name are being removed.
    if (header.code == TVN_SELCHANGEDW && !m_clearing) {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (const auto node = nodeOf(change.itemNew.hItem); node && m_events.madeCurrent)
            m_events.madeCurrent(*node);
    } else if (header.code == TVN_ITEMEXPANDEDW) {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        const auto node = nodeOf(change.itemNew.hItem);
        if (!node)
            return;
        // action carries TVE_EXPAND or TVE_COLLAPSE. The picture is updated for both, but only an
        // opening is reported.
        const bool opened = (change.action & TVE_EXPAND) != 0;
        showPicture(*node, opened);
        if (opened && m_events.expanded)
            m_events.expanded(*node);
    }
}

} // namespace morvane::wingui
