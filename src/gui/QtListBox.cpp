#include "gui/QtListBox.h"

#include "gui/QtText.h"

#include <stdexcept>

namespace morvane::gui
{

QListWidgetItem* QtListBox::at(int index) const
{
    QListWidgetItem* item = widget()->item(index);
    if (!item)
        throw std::out_of_range("list box: no item " + std::to_string(index));
    return item;
}

std::string QtListBox::item(int index) const
{
    return FromQt(at(index)->text());
}

void QtListBox::addItem(const std::string& text)
{
    widget()->addItem(ToQt(text));
}

void QtListBox::setItem(int index, const std::string& text)
{
    at(index)->setText(ToQt(text));
}

void QtListBox::removeItem(int index)
{
    delete widget()->takeItem(index);
}

bool QtListBox::selected(int index) const
{
    return at(index)->isSelected();
}

void QtListBox::setSelected(int index, bool selected)
{
    at(index)->setSelected(selected);
}

} // namespace morvane::gui
