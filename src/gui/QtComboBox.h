#pragma once

#include "gui/QtControl.h"
#include "platform/ui/ComboBox.h"

#include <QComboBox>

namespace morvane::gui
{

// An editable QComboBox as a combo box.  Qt picks the first item of an empty box when one is
// added and stores typed texts as new items; neither happens here, so the text changes only
// when the user or the logic sets it.
class QtComboBox : public QtControl<ui::ComboBox, QComboBox>
{
public:
    explicit QtComboBox(QComboBox* widget);

    int count() const override { return widget()->count(); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void clear() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    void acceptWholeNumbersOnly() override;
};

// A QComboBox that the user cannot type into, as a combo box: its text is always one of its
// items (or empty).  Setting a text picks the item of that text; a text that is no item leaves
// the box empty.
class QtDropDownList : public QtControl<ui::ComboBox, QComboBox>
{
public:
    explicit QtDropDownList(QComboBox* widget);

    int count() const override { return widget()->count(); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void clear() override { widget()->clear(); }
    std::string text() const override;
    void setText(const std::string& text) override;
    // Nothing can be typed into it at all.
    void acceptWholeNumbersOnly() override {}
};

} // namespace morvane::gui
