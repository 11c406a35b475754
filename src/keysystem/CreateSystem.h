#pragma once

#include "keysystem/KeyGenerators.h"
#include "keysystem/RandomSource.h"
#include "platform/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Window.h"

#include <functional>

namespace morvane
{

// The controls of the Create System window that its logic reads and writes.
struct CreateControls {
    ui::TextBox& Text8; // System name
    ui::TextBox& Text1; // how many K1 files
    ui::TextBox& Text2; // depth
    ui::TextBox& Text4; // how many k2.dat records
    ui::TextBox& Text7; // how many k3.bin records
    ui::Label& Label16; // the component being generated
    ui::ProgressBar& ProgressBar1;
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

// True when no System is in place: k1.dat lists no K1 files and none of k2.dat, k3.txt and
// k3.bin holds data (zero-length ones are deleted on the way).  Sets Key1Count.
bool CheckNoSystem();

inline constexpr int MaxKey1Files = 500;
inline constexpr int MaxKey3Records = 32767;

// The Create System window's logic, one handler per event.
class CreateSystemWindow
{
public:
    CreateSystemWindow(const CreateControls& controls, const CreateServices& services);

    void Open();
    // Closes the window at once, after a message, when a System is in place.
    void Activate();
    // A click into a box empties it; leaving an empty box puts its default back.
    void ClickBox(ui::TextBox& box);
    void LeaveBox(ui::TextBox& box);
    void SetStyle(KeyStyle style) { m_style = style; }
    KeyStyle style() const { return m_style; }
    // The Create button: checks the entries in order, then writes the System.
    void CreateSystem();

private:
    // Shows a refusal with the normal pointer back.
    void Refuse(const std::string& text, const std::string& title, ui::Icon icon);
    bool Generate(std::int64_t depth);

    CreateControls m_controls;
    CreateServices m_services;
    KeyStyle m_style = KeyStyle::Low;
};

} // namespace morvane
