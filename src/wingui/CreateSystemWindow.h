#pragma once

#include "winui/DialogWindow.h"

#include <memory>

namespace morvane
{
class CreateSystemLogic;
namespace ui
{
class Prompter;
}
} // namespace morvane

namespace morvane::wingui
{

// frmCreate, "Create System", of Win32 controls: the System's name, how many of each key
// component to generate, the depth and the style.  Create writes a new System and closes the
// window; Exit (or Esc) closes it without writing.  When a System is in place the window says so
// and closes as soon as it is shown.  The logic behind it is CreateSystemLogic.
class CreateSystemWindow : public DialogWindow
{
public:
    // `prompter` stands in for the window's message boxes (tests).
    explicit CreateSystemWindow(HWND owner, ui::Prompter* prompter = nullptr);
    ~CreateSystemWindow() override;

    // Whether Create wrote a System before the window closed.
    bool systemCreated() const;
    CreateSystemLogic& logic();

private:
    void command(std::string_view name, WORD code) override;
    void firstShown() override;

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace morvane::wingui
