#pragma once

#include "gui/QtControl.h"
#include "platform/ui/ListBox.h"

#include <QListWidget>

namespace morvane::gui
{

// A QListWidget as a list box.  Sorting is done here, not by the widget, so that the order is
// the program's (ASCII case ignored) rather than Qt's.
class QtListBox : public QtControl<ui::ListBox, QListWidget>
{
public:
    explicit QtListBox(QListWidget* widget, bool sorted = false)
        : QtControl(widget), m_sorted(sorted)
    {
    }

    int count() const override { return widget()->count(); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void setItem(int index, const std::string& text) override;
    void removeItem(int index) override;
    void clear() override { widget()->clear(); }
    bool selected(int index) const override;
    void setSelected(int index, bool selected) override;

private:
    QListWidgetItem* at(int index) const;
    bool m_sorted;
};

} // namespace morvane::gui
