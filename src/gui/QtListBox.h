#pragma once

#include "gui/QtControl.h"
#include "platform/ui/ListBox.h"

#include <QListWidget>

namespace morvane::gui
{

// A QListWidget as a list box.
class QtListBox : public QtControl<ui::ListBox, QListWidget>
{
public:
    explicit QtListBox(QListWidget* widget) : QtControl(widget) {}

    int count() const override { return widget()->count(); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void setItem(int index, const std::string& text) override;
    void removeItem(int index) override;
    void clear() override { widget()->clear(); }
    bool selected(int index) const override;
    void setSelected(int index, bool selected) override;
    // Accepts drops of local files and folders once a handler is set.
    void onDrop(std::function<void(const std::vector<std::string>&)> handler) override;

private:
    QListWidgetItem* at(int index) const;

    std::unique_ptr<QtEventFilter> m_drops;
};

} // namespace morvane::gui
