#pragma once

#include "platform/ui/Label.h"
#include "wingui/WinControl.h"
#include "winui/WinText.h"

namespace morvane::wingui
{

// A static control as a label.  Texts come from files (a System's name, folder paths): shown
// with their controls escaped and no '&' taken for an access key (SS_NOPREFIX, set here); the
// text read back is the one that was set.
class WinLabel : public WinControl<ui::Label>
{
public:
    explicit WinLabel(HWND window) : WinControl(window), m_text(WindowText(window))
    {
        ::SetWindowLongPtrW(window, GWL_STYLE,
                            ::GetWindowLongPtrW(window, GWL_STYLE) | SS_NOPREFIX);
    }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override
    {
        m_text = text;
        ::SetWindowTextW(window(), ShownWide(text).c_str());
    }

private:
    std::string m_text;
};

} // namespace morvane::wingui
