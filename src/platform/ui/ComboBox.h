#pragma once

#include "platform/ui/Control.h"

#include <string>

namespace morvane::ui
{

// A box with a drop-down list of texts; its text is either picked from the list or typed.
// Adding to the list leaves the text as it is.
class ComboBox : public Control
{
public:
    virtual int count() const = 0;
    virtual std::string item(int index) const = 0;
    virtual void addItem(const std::string& text) = 0;
    // Empties the list and the text.
    virtual void clear() = 0;

    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;

    // From now on the user can type only the digits of a whole number into the box (a key
    // component that is a record number); texts the logic sets are taken as they are.
    virtual void acceptWholeNumbersOnly() = 0;
};

} // namespace morvane::ui
