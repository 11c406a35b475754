#include "windowlogic/ConfirmExit.h"

#include <string>

namespace morvane
{

bool ConfirmExit(const ui::ListBox& selectedFolders, ui::Prompter& prompter)
{
    // "decrypt" anywhere in an entry is what its mark " (decrypted)" holds.
    int decrypted = 0;
    for (int i = 0; i < selectedFolders.count(); ++i) {
        if (selectedFolders.item(i).find("decrypt") != std::string::npos)
            ++decrypted;
    }
    if (decrypted == 0)
        return true;
    const std::string text =
        std::string(decrypted == 1 ? OneDecryptedOpening : SeveralDecryptedOpening) + ExitQuestion;
    return prompter.ask({text, ExitConfirmationTitle, ui::Icon::None, ui::Buttons::YesNo}) ==
           ui::Answer::Yes;
}

} // namespace morvane
