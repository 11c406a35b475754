#pragma once

#include "keysystem/SystemInPlace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"

namespace morvane
{

// The controls of the main window that show the System in place: the name line and the three
// key component boxes.
struct SystemDisplay {
    ui::Label& systemNameLine;
    ui::ComboBox& key1Box;
    ui::ComboBox& key2Box;
    ui::ComboBox& key3Box;
};

// The status line while no System is in place: nothing can be encrypted or decrypted then.
inline constexpr const char* NoSystemStatusText =
    "No System Present.  Create a System or restore one (System menu) to encrypt or decrypt.";

// Shows the System in place: its name line and the three boxes filled, each showing its first
// entry; or "No System Present" with three empty, disabled boxes.  Answers what it showed.
SystemInPlace LoadSystem(const SystemDisplay& display);

// Shows "No System Present" with three empty, disabled boxes.
void ShowNoSystem(const SystemDisplay& display);

} // namespace morvane
