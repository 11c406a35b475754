#include "wingui/WinTreeView.h"

#include "winui/WinText.h"

#include <stdexcept>
#include <windowsx.h>

namespace morvane::wingui
{

WinTreeView::WinTreeView(HWND window, std::map<std::string, int> images)
    : WinControl(window), m_images(std::move(images)),
      m_mouse(window, [this](HWND hwnd, UINT message, WPARAM wParam,
                             LPARAM lParam) { return treeMessage(hwnd, message, wParam, lParam); }),
      m_notifications(
          ::GetParent(window),
          [this, window](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
              const auto* header = reinterpret_cast<const NMHDR*>(lParam);
              if (message == WM_NOTIFY && header->hwndFrom == window)
                  parentNotified(*header);
              return std::nullopt;
          })
{
}

ui::TreeView::Node WinTreeView::addNode(const NewNode& node)
{
    if (!node.key.empty() && findKey(node.key))
        throw std::invalid_argument("tree view: key in use: " + node.key);
    const HTREEITEM parentItem = node.parent ? at(*node.parent).item : TVI_ROOT;
    const Node index = nodeCount() + 1;
    const std::wstring shown = ShownWide(node.text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parentItem;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(shown.c_str());
    insert.item.lParam = index;
    const auto item = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(window(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (item == nullptr)
        throw std::runtime_error("tree view: the control took no node");
    m_nodes.push_back({node, item, {}});
    if (node.parent)
        m_nodes[static_cast<std::size_t>(*node.parent - 1)].children.push_back(index);
    else
        m_topLevel.push_back(index);
    if (!node.key.empty())
        m_keys.emplace(node.key, index);
    showImage(index, false);
    return index;
}

void WinTreeView::clear()
{
    // The control makes no other item current while all of them go.
    m_clearing = true;
    ::SendMessageW(window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    m_clearing = false;
    m_nodes.clear();
    m_topLevel.clear();
    m_keys.clear();
}

std::optional<ui::TreeView::Node> WinTreeView::findKey(std::string_view key) const
{
    const auto found = m_keys.find(key);
    if (key.empty() || found == m_keys.end())
        return std::nullopt;
    return found->second;
}

bool WinTreeView::expanded(Node node) const
{
    return (::SendMessageW(window(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(at(node).item),
                           TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

void WinTreeView::setExpanded(Node node, bool expanded)
{
    const HTREEITEM item = at(node).item;
    ::SendMessageW(window(), TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE,
                   reinterpret_cast<LPARAM>(item));
    if (this->expanded(node) != expanded) {
        // A node without children is marked alone; its children show open when they come.
        TVITEMW state{};
        state.mask = TVIF_STATE;
        state.hItem = item;
        state.stateMask = TVIS_EXPANDED;
        state.state = expanded ? TVIS_EXPANDED : 0;
        ::SendMessageW(window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&state));
    }
    showImage(node, expanded);
}

std::optional<ui::TreeView::Node> WinTreeView::selectedNode() const
{
    return nodeOf(
        reinterpret_cast<HTREEITEM>(::SendMessageW(window(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void WinTreeView::select(Node node)
{
    ::SendMessageW(window(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(at(node).item));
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
    if (node < 1 || node > nodeCount() || m_nodes[static_cast<std::size_t>(node - 1)].item != item)
        return std::nullopt;
    return node;
}

const WinTreeView::Entry& WinTreeView::at(Node node) const
{
    if (node < 1 || node > nodeCount())
        throw std::out_of_range("tree view: no node " + std::to_string(node));
    return m_nodes[static_cast<std::size_t>(node - 1)];
}

void WinTreeView::showImage(Node node, bool expanded) const
{
    const Entry& entry = at(node);
    const std::string& key =
        expanded && !entry.data.expandedImage.empty() ? entry.data.expandedImage : entry.data.image;
    const auto image = m_images.find(key);
    TVITEMW data{};
    data.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    data.hItem = entry.item;
    // I_IMAGENONE keeps the room of a picture free without drawing one.
    data.iImage = data.iSelectedImage = image != m_images.end() ? image->second : I_IMAGENONE;
    ::SendMessageW(window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

std::optional<LRESULT> WinTreeView::treeMessage(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
        return std::nullopt;
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::SendMessageW(window, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    const auto node = (hit.flags & TVHT_ONITEM) != 0 ? nodeOf(hit.hItem) : std::nullopt;
    // The control makes the node current as it handles the press: the click is reported after
    // that, so that a click that made its node current comes second.
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    const auto& handler = message == WM_LBUTTONDOWN ? m_events.clicked : m_events.doubleClicked;
    // The press may have changed the tree (F5 rebuilds it): a node no longer shown gets nothing.
    if (node && *node <= nodeCount() && itemOf(*node) == hit.hItem && handler)
        handler(*node);
    return result;
}

void WinTreeView::parentNotified(const NMHDR& header)
{
    if (header.code == TVN_SELCHANGEDW && !m_clearing) {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        if (const auto node = nodeOf(change.itemNew.hItem); node && m_events.madeCurrent)
            m_events.madeCurrent(*node);
    } else if (header.code == TVN_ITEMEXPANDEDW) {
        const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
        const auto node = nodeOf(change.itemNew.hItem);
        if (!node)
            return;
        const bool opened = (change.action & TVE_EXPAND) != 0;
        showImage(*node, opened);
        if (opened && m_events.expanded)
            m_events.expanded(*node);
    }
}

} // namespace morvane::wingui
