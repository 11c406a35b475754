#pragma once

#include "gui/ControlsContract.h"

#include <map>
#include <memory>
#include <vector>
#include <windows.h>

namespace morvane::test
{

// The Win32 adapters over real controls in a window of their own on the screen, acted on through
// the messages that the system sends for a user's mouse and keys.
class WinToolkit : public ControlsToolkit
{
public:
    WinToolkit();
    ~WinToolkit() override;
    WinToolkit(const WinToolkit&) = delete;
    WinToolkit& operator=(const WinToolkit&) = delete;

    std::unique_ptr<ui::ComboBox> makeComboBox() override;
    std::unique_ptr<ui::ListBox> makeListBox() override;
    std::unique_ptr<ui::TreeView> makeTreeView() override;
    std::pair<ui::TextBox*, ui::TextBox*> makeTextBoxes() override;

    void type(ui::ComboBox& box, const std::string& typed) override;
    void press(ui::Control& control, Press press) override;
    void clickNode(ui::TreeView& tree, ui::TreeView::Node node) override;
    void expandCurrentNode(ui::TreeView& tree) override;
    void doubleClickNode(ui::TreeView& tree, ui::TreeView::Node node) override;
    std::vector<std::string> dropFiles(ui::ListBox& list) override;
    void click(ui::TextBox& box) override;

    // A control of the window, of a window class and style.
    HWND makeControl(const wchar_t* windowClass, DWORD style);

private:
    HWND m_window;
    std::vector<HWND> m_controls; // made for this toolkit, which destroys them
    std::map<const ui::Control*, HWND> m_keyWindows;
    std::unique_ptr<ui::TextBox> m_boxes[2];
};

} // namespace morvane::test
