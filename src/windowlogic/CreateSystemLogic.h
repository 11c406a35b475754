#pragma once

#include "keysystem/CreateSystem.h"
#include "keysystem/RandomSource.h"
#include "platform/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Window.h"

#include <functional>
#include <vector>

namespace morvane
{

// The controls of the Create System window that its logic reads and writes.
struct CreateControls {
    ui::TextBox& nameBox;        // System name
    ui::TextBox& key1FilesBox;   // how many K1 files
    ui::TextBox& depthBox;       // depth
    ui::TextBox& key2RecordsBox; // how many k2.dat records
    ui::TextBox& key3RecordsBox; // how many k3.bin records
    ui::Label& phaseLabel;       // the component being generated
    ui::ProgressBar& progressBar;
    ui::Button& lowOption; // the style
    ui::Button& mediumOption;
    ui::Button& highOption;
    ui::Button& createButton;
    ui::Button& exitButton;
};

// What the window's logic needs from around it.
struct CreateServices {
    ui::Prompter& prompter;
    ui::Window& window;
    std::function<void()> close;         // closes the Create System window
    std::function<void()> systemCreated; // after closing: the main window shows the System
    RandomSource& random;
    std::function<platform::LocalTime()> clock = platform::Now;
};

// The Create System window's logic, one handler per event.  While Create runs the window takes
// no input: the boxes, the style and the buttons are disabled under the busy pointer (the
// component being generated and the bar stay readable), and the focus goes back afterwards to
// where it was.
class CreateSystemLogic
{
public:
    CreateSystemLogic(const CreateControls& controls, const CreateServices& services);
    CreateSystemLogic(const CreateSystemLogic&) = delete;
    CreateSystemLogic& operator=(const CreateSystemLogic&) = delete;

    void open();
    // Closes the window at once, after a message, when a System is in place.
    void activate();
    void setStyle(KeyStyle style) { m_style = style; }
    KeyStyle style() const { return m_style; }
    // The Create button: checks the entries in order, then writes the System.
    void createSystem();

private:
    // A click into a box empties it; leaving an empty box puts its default back (not while
    // Create runs: the box is then left because it is disabled).
    void clickBox(ui::TextBox& box);
    void leaveBox(ui::TextBox& box);
    void setBusy(bool busy);
    std::vector<ui::Control*> inputs() const;

    CreateControls m_controls;
    CreateServices m_services;
    KeyStyle m_style = KeyStyle::Low;
    bool m_busy = false;
    ui::Control* m_focusBeforeBusy = nullptr;
};

} // namespace morvane
