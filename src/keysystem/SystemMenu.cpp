/*
 * Connects the System menu commands to the maintenance functions. Each command asks for a folder
 * or a confirmation through MaintenanceServices, shows the busy pointer and a status text while it
 * works, then shows the outcome's message. Restore reloads the display only when it succeeds, and
 * Delete clears the display unless it was refused.
 */
#include "keysystem/SystemMenu.h"

#include "keysystem/SystemMaintenance.h"

namespace morvane
{

namespace
{

void ShowStatus(ui::Label& status, const std::string& text)
{
    status.setText(text);
    status.refresh();
}

// Copy and Restore work under the busy pointer with a status text, then tell how it went.
void ShowWorking(const MaintenanceServices& services, const std::string& status)
{
    services.window.setBusyPointer(true);
    ShowStatus(services.statusLine, status);
}

// Undoes ShowWorking before the message box opens, so the pointer and status line are back to
// normal while the user reads the message.
void ShowOutcome(const MaintenanceServices& services, const SystemOutcome& outcome)
{
    services.window.setBusyPointer(false);
    ShowStatus(services.statusLine, "");
    services.prompter.tell(outcome.message);
}

void ClearDisplay(const SystemDisplay& display)
{
    display.systemNameLine.setText(NoSystemText);
    display.systemNameLine.refresh();
    for (ui::ComboBox* box : {&display.key1Box, &display.key2Box, &display.key3Box}) {
        box->clear();
        box->setEnabled(false);
    }
}

} // namespace

void CopySystem(const MaintenanceServices& services)
{
    const std::string picked = services.pickPath(PickMode::CopySystem);
    if (picked.empty())
        return;
    ShowWorking(services, "Copying System Data...");
    ShowOutcome(services, CopySystemTo(picked));
}

void RestoreSystem(const MaintenanceServices& services, const SystemDisplay& display)
{
    // Checked before a folder is picked, so a refused Restore asks for nothing; RestoreSystemFrom
    // checks again under the run lock.
    if (SystemOutcome allowed = CheckRestoreAllowed(); !allowed.done())
        return services.prompter.tell(allowed.message);
    const std::string picked = services.pickPath(PickMode::RestoreSystem);
    if (picked.empty())
        return;
    ShowWorking(services, "Restoring System Data...");
    const SystemOutcome outcome = RestoreSystemFrom(picked);
    if (outcome.done())
        LoadSystem(display);
    ShowOutcome(services, outcome);
}

void DeleteSystem(const MaintenanceServices& services, const SystemDisplay& display)
{
    services.window.setBusyPointer(true);
    const SystemOutcome outcome = DeleteSystemFiles(services.prompter);
    services.window.setBusyPointer(false);
    services.prompter.tell(outcome.message);
    // A failed Delete may already have wiped some keys, so the display is cleared after Failed as
    // well as after Done.
    if (outcome.kind != SystemOutcome::Kind::Refused)
        ClearDisplay(display);
}

} // namespace morvane
