#pragma once

#include "platform/ui/ComboBox.h"
#include "wingui/WinControl.h"

#include <memory>
#include <string>
#include <vector>

namespace morvane::wingui
{

// A combo box with an edit box (CBS_DROPDOWN) as a combo box.  Adding to the list leaves the
// text as it is, and a typed text is no new item: the text changes only when the user or the
// logic sets it.
class WinComboBox : public WinControl<ui::ComboBox>
{
public:
    explicit WinComboBox(HWND window);

    int count() const override { return static_cast<int>(m_items.size()); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void clear() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    void acceptWholeNumbersOnly() override;

    // The edit box inside, which holds the focus and takes the keys.
    HWND editBox() const { return m_edit; }

protected:
    HWND keyWindow() const override { return m_edit; }

private:
    HWND m_edit;
    std::vector<std::string> m_items;
    std::unique_ptr<Subclass> m_digitsOnly;
};

// A combo box that the user cannot type into (CBS_DROPDOWNLIST), as a combo box: its text is
// always one of its items (or empty).  Setting a text picks the item of that text, byte for
// byte; a text that is no item leaves the box empty.  Items show escaped.
class WinDropDownList : public WinControl<ui::ComboBox>
{
public:
    explicit WinDropDownList(HWND window) : WinControl(window) {}

    int count() const override { return static_cast<int>(m_items.size()); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void clear() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    // Nothing can be typed into it at all.
    void acceptWholeNumbersOnly() override {}

private:
    std::vector<std::string> m_items;
};

} // namespace morvane::wingui
