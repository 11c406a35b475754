#pragma once

#include "gui/QtControl.h"
#include "gui/QtText.h"
#include "platform/ui/Label.h"

#include <QLabel>

namespace morvane::gui
{

class QtLabel : public QtControl<ui::Label, QLabel>
{
public:
    using QtControl::QtControl;
    std::string text() const override { return FromQt(widget()->text()); }
    void setText(const std::string& text) override { widget()->setText(ToQt(text)); }
};

} // namespace morvane::gui
