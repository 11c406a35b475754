/*
 * Adapts Win32 combo boxes to the ComboBox interface. Each adapter mirrors its items in a vector
 * of their original texts, so item() and lookups read the vector rather than the control, and
 * matching is exact. WinComboBox reads and writes its text through the inner edit box, while
 * WinDropDownList takes its text from the current selection. acceptWholeNumbersOnly() subclasses
 * the edit box to filter what is typed and pasted.
 */
#include "wingui/WinComboBox.h"

#include "winui/WinText.h"

#include <algorithm>
#include <stdexcept>

namespace morvane::wingui
{

namespace
{

// The edit box is hwndItem. If GetComboBoxInfo fails, the zeroed structure yields a null handle.
HWND EditBoxOf(HWND combo)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ::GetComboBoxInfo(combo, &info);
    return info.hwndItem;
}

// A bad index throws, for example "combo box: no item 5" for index 5 of a five-item list.
const std::string& At(const std::vector<std::string>& items, int index, const char* what)
{
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw std::out_of_range(std::string(what) + ": no item " + std::to_string(index));
    return items[static_cast<std::size_t>(index)];
}

// The index of the item that is `text` byte for byte (CB_FINDSTRINGEXACT ignores case), or -1.
int IndexOf(const std::vector<std::string>& items, const std::string& text)
{
    const auto found = std::find(items.begin(), items.end(), text);
    // -1, once cast to WPARAM, makes CB_SETCURSEL clear the selection.
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Pastes the digits of the clipboard's text into an edit box, the rest left out.
void PasteDigits(HWND edit)
{
    // If the clipboard cannot be opened, nothing is pasted at all.
    if (!::OpenClipboard(edit))
        return;
    std::wstring digits;
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data))) {
            for (; *text; ++text) {
                if (IsDigit(*text))
                    digits += *text;
            }
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
}

} // namespace

WinComboBox::WinComboBox(HWND window) : WinControl(window), m_edit(EditBoxOf(window)) {}

std::string WinComboBox::item(int index) const
{
    return At(m_items, index, "combo box");
}

void WinComboBox::addItem(const std::string& text)
{
    ::SendMessageW(window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
    // The vector stays parallel to the control's list, and the original text is kept for item().
    m_items.push_back(text);
}

void WinComboBox::clear()
{
    ::SendMessageW(window(), CB_RESETCONTENT, 0, 0);
    ::SetWindowTextW(m_edit, L"");
    m_items.clear();
}

std::string WinComboBox::text() const
{
    return WindowText(m_edit);
}

void WinComboBox::setText(const std::string& text)
{
    ::SendMessageW(window(), CB_SETCURSEL, static_cast<WPARAM>(IndexOf(m_items, text)), 0);
    ::SetWindowTextW(m_edit, Wide(text).c_str());
}

void WinComboBox::acceptWholeNumbersOnly()
{
    // What the user types or pastes keeps its digits; the logic's SetWindowText passes unchecked.
    m_digitsOnly = std::make_unique<Subclass>(
        m_edit, [](HWND edit, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // Characters below a space, such as Backspace (8) or Ctrl+C (3), pass through, so
            // editing keys still work.
            if (message == WM_CHAR && wParam >= L' ' && !IsDigit(static_cast<wchar_t>(wParam)))
                return 0;
            if (message != WM_PASTE)
                return std::nullopt;
            PasteDigits(edit);
            return 0;
        });
}

std::string WinDropDownList::item(int index) const
{
    return At(m_items, index, "drop-down list");
}

void WinDropDownList::addItem(const std::string& text)
{
    ::SendMessageW(window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownWide(text).c_str()));
    m_items.push_back(text);
}

void WinDropDownList::clear()
{
    ::SendMessageW(window(), CB_RESETCONTENT, 0, 0);
    m_items.clear();
}

std::string WinDropDownList::text() const
{
    const auto current = static_cast<int>(::SendMessageW(window(), CB_GETCURSEL, 0, 0));
    // When nothing is selected, CB_GETCURSEL answers -1, which gives an empty text.
    return current < 0 || current >= count() ? std::string() : m_items[current];
}

void WinDropDownList::setText(const std::string& text)
{
    ::SendMessageW(window(), CB_SETCURSEL, static_cast<WPARAM>(IndexOf(m_items, text)), 0);
}

} // namespace morvane::wingui
