#pragma once

#include "platform/ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace morvane::ui
{

// A list of texts, each of which can be selected.  Items are numbered from 0; an added item goes
// at the end.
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

    // Files or folders dropped on the list from a file manager, as host paths.
    virtual void onDrop(std::function<void(const std::vector<std::string>& hostPaths)> handler) = 0;
};

} // namespace morvane::ui
