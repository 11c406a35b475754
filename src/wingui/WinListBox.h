#pragma once

#include "platform/ui/ListBox.h"
#include "wingui/WinControl.h"

#include <memory>
#include <string>
#include <vector>

namespace morvane::wingui
{

// A list box as a list box: of many selected items (LBS_EXTENDEDSEL), or of one.  Each item keeps
// its text as the program gave it, byte for byte: the list shows it escaped, and a selected item's
// text is used as a folder's path.
class WinListBox : public WinControl<ui::ListBox>
{
public:
    explicit WinListBox(HWND window) : WinControl(window) {}

    int count() const override { return static_cast<int>(m_texts.size()); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void setItem(int index, const std::string& text) override;
    void removeItem(int index) override;
    void clear() override;
    bool selected(int index) const override;
    void setSelected(int index, bool selected) override;
    // Accepts files and folders dropped from Explorer (WM_DROPFILES) once a handler is set.
    void onDrop(std::function<void(const std::vector<std::string>&)> handler) override;

private:
    void check(int index) const;

    std::vector<std::string> m_texts;
    std::unique_ptr<Subclass> m_drops;
};

} // namespace morvane::wingui
