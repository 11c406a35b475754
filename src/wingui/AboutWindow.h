#pragma once

#include "windowlogic/AboutTexts.h"
#include "winui/DialogWindow.h"

namespace morvane::wingui
{

// frmAbout, "About Brisel Hard Disk Encryptor", of Win32 controls: the product name and the
// project's particulars in one frame, and an OK button, so that the keyboard alone closes it.
class AboutWindow : public DialogWindow
{
public:
    AboutWindow(HWND owner, const AboutTexts& texts);

private:
    void command(std::string_view name, WORD code) override;
};

} // namespace morvane::wingui
