#pragma once

#include "gui/QtEventFilter.h"

#include <memory>

namespace morvane::gui
{

// The part of every adapter that a Qt widget answers directly.  Visibility is the control's own
// flag (hidden or not), not whether it is on screen now, so that it reads the same before the
// window is shown.
template <class Interface, class Widget> class QtControl : public Interface
{
public:
    explicit QtControl(Widget* widget) : m_widget(widget) {}

    bool visible() const override { return !m_widget->isHidden(); }
    void setVisible(bool visible) override { m_widget->setVisible(visible); }
    bool enabled() const override { return m_widget->isEnabled(); }
    void setEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
    void refresh() override { m_widget->repaint(); }
    bool hasFocus() const override { return m_widget->hasFocus(); }
    void setFocus() override { m_widget->setFocus(Qt::OtherFocusReason); }
    void onKey(ui::KeyHandler handler) override
    {
        m_keys = KeyFilter(m_widget, std::move(handler));
    }

    Widget* widget() const { return m_widget; }

private:
    Widget* m_widget;
    std::unique_ptr<QtEventFilter> m_keys;
};

} // namespace morvane::gui
