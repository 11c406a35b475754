/*
 * Adapts a Win32 list box to the ListBox interface, keeping m_texts as a parallel copy of each
 * item's text as given while the control shows the escaped form. Each change goes to both the
 * control and m_texts at the same index, so the two stay aligned. Item texts are read from
 * m_texts, and selection is asked of the control. Dropped files are handled by subclassing the
 * list box once onDrop is called.
 */
#include "wingui/WinListBox.h"

#include "winui/WinText.h"

#include <shellapi.h>
#include <stdexcept>

namespace morvane::wingui
{

void WinListBox::check(int index) const
{
    // Bounds are checked against m_texts, not the control, so an index that passes here is valid
    // for the vector reads below.
    if (index < 0 || index >= count())
        throw std::out_of_range("list box: no item " + std::to_string(index));
}

std::string WinListBox::item(int index) const
{
    check(index);
    return m_texts[static_cast<std::size_t>(index)];
}

void WinListBox::addItem(const std::string& text)
{
    ::SendMessageW(window(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownWide(text).c_str()));
    m_texts.push_back(text);
}

void WinListBox::setItem(int index, const std::string& text)
{
    // A list box changes an item's text only by putting another in its place; its selection
    // stays.
    check(index);
    // Selection is read before deleting, because LB_DELETESTRING removes it along with the item.
    const bool wasSelected = selected(index);
    ::SendMessageW(window(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    ::SendMessageW(window(), LB_INSERTSTRING, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(ShownWide(text).c_str()));
    m_texts[static_cast<std::size_t>(index)] = text;
    setSelected(index, wasSelected);
}

void WinListBox::removeItem(int index)
{
    check(index);
    ::SendMessageW(window(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    m_texts.erase(m_texts.begin() + index);
}

void WinListBox::clear()
{
    ::SendMessageW(window(), LB_RESETCONTENT, 0, 0);
    m_texts.clear();
}

bool WinListBox::selected(int index) const
{
    check(index);
    return ::SendMessageW(window(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void WinListBox::setSelected(int index, bool selected)
{
    check(index);
    // Multi-select styles toggle each item with LB_SETSEL, where wParam is the state and lParam
    // the index. Single-select boxes use LB_SETCURSEL instead, and deselecting clears the
    // selection only when this item holds it.
    if ((::GetWindowLongPtrW(window(), GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) != 0) {
        ::SendMessageW(window(), LB_SETSEL, selected, index);
        return;
    }
    // A list of one selection selects by making the item current, and no other item goes.
    if (selected)
        ::SendMessageW(window(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else if (this->selected(index))
        ::SendMessageW(window(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void WinListBox::onDrop(std::function<void(const std::vector<std::string>&)> handler)
{
    ::DragAcceptFiles(window(), TRUE);
    // m_drops owns the subclass, so a second onDrop destroys the previous subclass and its
    // handler.
    m_drops = std::make_unique<Subclass>(
        window(),
        [handler = std::move(handler)](HWND, UINT message, WPARAM wParam,
                                       LPARAM) -> std::optional<LRESULT> {
            if (message != WM_DROPFILES)
                return std::nullopt;
            const auto drop = reinterpret_cast<HDROP>(wParam);
            std::vector<std::string> paths;
            // Passing 0xFFFFFFFF as the index asks DragQueryFileW for the number of dropped files
            // rather than for a name.
            const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                // The first call returns the length without the terminator, so one character is
                // added for the buffer. The second call returns the characters copied, and the
                // string is trimmed to that length.
                std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
                path.resize(::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
                // A name the code page cannot carry would be another folder's: passed over.
                if (auto host = HostPath(path))
                    paths.push_back(std::move(*host));
            }
            ::DragFinish(drop);
            // The handler runs after DragFinish and receives only the paths that survived
            // conversion, which may be an empty vector.
            handler(paths);
            return 0;
        });
}

} // namespace morvane::wingui
