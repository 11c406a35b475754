/*
 * Adapts a QLineEdit to the text box interface. Click and leave handlers each live in their own
 * owned event filter, so setting one again drops the earlier filter.
 */
#pragma once

#include "gui/QtControl.h"
#include "platform/ui/TextBox.h"
#include "qtui/QtText.h"

#include <QLineEdit>

namespace morvane::gui
{

class QtTextBox : public QtControl<ui::TextBox, QLineEdit>
{
public:
    using QtControl::QtControl;
    std::string text() const override { return FromQt(widget()->text()); }
    void setText(const std::string& text) override { widget()->setText(ToQt(text)); }
    void onClick(std::function<void()> handler) override;
    void onLeave(std::function<void()> handler) override;

private:
    std::unique_ptr<QtEventFilter> m_clicks;
    std::unique_ptr<QtEventFilter> m_leaves;
};

} // namespace morvane::gui
