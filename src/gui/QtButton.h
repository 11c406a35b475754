/*
 * A QAbstractButton as a button, with only the behaviour that QtControl shares with every adapter.
 */
#pragma once

#include "gui/QtControl.h"
#include "platform/ui/Button.h"

#include <QAbstractButton>

namespace morvane::gui
{

class QtButton : public QtControl<ui::Button, QAbstractButton>
{
public:
    using QtControl::QtControl;
};

} // namespace morvane::gui
