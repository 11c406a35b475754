/*
 * Runs the installation and then adds the Start menu shortcut, turning both results into one
 * SetupOutcome.
 */
#include "winsetup/SetupInstall.h"

#include "installer/Installation.h"
#include "installer/SetupTexts.h"
#include "winsetup/StartMenuShortcut.h"

namespace morvane::installer
{

SetupOutcome InstallWithShortcut(std::string_view sourceFolder, const std::wstring& shortcutFolder)
{
    const InstallReport report = Install(sourceFolder);
    // An incomplete install stops here: no shortcut is attempted, and the outcome is marked not
    // complete.
    if (!report.complete())
        return {false, {OutcomeText(report), IncompleteTitle, ui::Icon::Critical}};
    std::string text = OutcomeText(report);
    // A failed shortcut only adds a sentence to the message, and the outcome stays complete.
    if (!AddProgramShortcut(shortcutFolder))
        text += std::string("\n") + NoShortcutText;
    return {true, {text, InstalledTitle, ui::Icon::Information}};
}

} // namespace morvane::installer
