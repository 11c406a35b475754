#pragma once

#include "platform/ui/Control.h"

#include <string>
#include <string_view>

namespace morvane::ui
{

// A list of texts, each of which can be selected.  Items are numbered from 0.  A sorted list
// places every added item by the order of the folder listings (ASCII case ignored, ties by
// bytes); an unsorted list appends.
class ListBox : public Control
{
public:
    virtual int count() const = 0;
    virtual std::string item(int index) const = 0;
    virtual void addItem(const std::string& text) = 0;
    virtual void setItem(int index, const std::string& text) = 0;
    virtual void removeItem(int index) = 0;
    virtual void clear() = 0;

    virtual bool selected(int index) const = 0;
    virtual void setSelected(int index, bool selected) = 0;
};

// Where a sorted list inserts `text` among the items it holds.
int SortedPosition(const ListBox& list, std::string_view text);

} // namespace morvane::ui
