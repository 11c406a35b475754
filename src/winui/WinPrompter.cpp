/*
 * Shows a ui::Message as a Windows message box: MessageBoxStyle turns its buttons, default answer
 * and icon into box styles, and ask() maps the button pressed back to a ui::Answer.
 */
#include "winui/WinPrompter.h"

#include "platform/DisplayText.h"
#include "winui/WinText.h"

namespace morvane::wingui
{

UINT MessageBoxStyle(const ui::Message& message)
{
    UINT style = message.buttons == ui::Buttons::YesNo ? MB_YESNO : MB_OK;
    // MB_DEFBUTTON2 makes the second button, No, the default; it applies only to Yes/No boxes.
    if (message.buttons == ui::Buttons::YesNo && message.defaultAnswer == ui::Answer::No)
        style |= MB_DEFBUTTON2;
    switch (message.icon) {
    case ui::Icon::Information:
        style |= MB_ICONINFORMATION;
        break;
    case ui::Icon::Critical:
        style |= MB_ICONERROR;
        break;
    case ui::Icon::Question:
        style |= MB_ICONQUESTION;
        break;
    case ui::Icon::None:
        break;
    }
    return style;
}

ui::Answer WinPrompter::ask(const ui::Message& message)
{
    const std::wstring text = Wide(platform::ShownLines(message.text));
    const std::wstring title = ShownWide(message.title);
    const int pressed = ::MessageBoxW(m_owner, text.c_str(), title.c_str(),
                                      MessageBoxStyle(message) | MB_SETFOREGROUND);
    // A box with a single OK button answers Ok, whatever closed it.
    if (message.buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    // A Yes/No box closed without a choice answers No.
    return pressed == IDYES ? ui::Answer::Yes : ui::Answer::No;
}

} // namespace morvane::wingui
