/*
 * Declares the edit box adapter. The click and leave handlers are stored here and called from the
 * Subclass in m_events, which watches the box's mouse presses and its loss of focus.
 */
#pragma once

#include "platform/ui/TextBox.h"
#include "wingui/WinControl.h"

#include <functional>
#include <memory>

namespace morvane::wingui
{

// An edit box as a text box.
class WinTextBox : public WinControl<ui::TextBox>
{
public:
    explicit WinTextBox(HWND window);

    std::string text() const override;
    void setText(const std::string& text) override;
    void setEnabled(bool enabled) override;
    void onClick(std::function<void()> handler) override { m_click = std::move(handler); }
    void onLeave(std::function<void()> handler) override { m_leave = std::move(handler); }

private:
    std::optional<LRESULT> handle(HWND window, UINT message, WPARAM wParam);

    std::function<void()> m_click;
    std::function<void()> m_leave;
    // Stays true only while setEnabled(false) runs, so a focus loss caused by disabling counts as
    // leaving.
    bool m_disabling = false;
    // Declared last, so it is constructed after the handlers and the flag that its callback reads.
    Subclass m_events;
};

} // namespace morvane::wingui
