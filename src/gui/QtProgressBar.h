/*
 * Adapts a QProgressBar; value and setValue pass straight to the widget, and the logic treats the
 * value as a percent.
 */
#pragma once

#include "gui/QtControl.h"
#include "platform/ui/ProgressBar.h"

#include <QProgressBar>

namespace morvane::gui
{

class QtProgressBar : public QtControl<ui::ProgressBar, QProgressBar>
{
public:
    using QtControl::QtControl;
    int value() const override { return widget()->value(); }
    void setValue(int percent) override { widget()->setValue(percent); }
};

} // namespace morvane::gui
