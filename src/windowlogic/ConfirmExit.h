#pragma once

#include "platform/ui/ListBox.h"
#include "platform/ui/Prompter.h"

namespace morvane
{

inline constexpr const char* ExitConfirmationTitle = "Exit Confirmation";
inline constexpr const char* OneDecryptedOpening = "There is a decrypted folder ";
inline constexpr const char* SeveralDecryptedOpening = "There are decrypted folders ";
inline constexpr const char* ExitQuestion =
    "currently on your computer.  Do you wish to continue to Exit?";

// Whether the program may end.  While any entry of the Selected Folders list is marked
// decrypted the user is asked first (Yes/No); otherwise it may end without a word.
bool ConfirmExit(const ui::ListBox& selectedFolders, ui::Prompter& prompter);

} // namespace morvane
