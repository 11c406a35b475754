#pragma once

#include "platform/ui/Control.h"

namespace morvane::ui
{

// Whole percentages, 0 to 100.
class ProgressBar : public Control
{
public:
    virtual int value() const = 0;
    virtual void setValue(int percent) = 0;
};

} // namespace morvane::ui
