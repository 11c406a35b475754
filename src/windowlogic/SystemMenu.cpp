#include "windowlogic/SystemMenu.h"

#include "keysystem/SystemMaintenance.h"

namespace morvane
{

namespace
{

// Copy and Restore work under the busy pointer with a status text, then tell how it went.
void ShowWorking(const MaintenanceServices& services, const std::string& status)
{
    services.window.setBusyPointer(true);
    services.statusLine.setText(status);
    services.statusLine.refresh();
}

void ShowOutcome(const MaintenanceServices& services, const SystemOutcome& outcome)
{
    services.window.setBusyPointer(false);
    services.showRestingStatus();
    services.prompter.tell(outcome.message);
}

// A refusal that needs no folder is told before the Select Path dialog opens.
bool Allowed(const MaintenanceServices& services, const SystemOutcome& allowed)
{
    if (!allowed.done())
        services.prompter.tell(allowed.message);
    return allowed.done();
}

} // namespace

void SystemMenuCopy(const MaintenanceServices& services)
{
    if (!Allowed(services, CheckCopyAllowed()))
        return;
    const std::string picked = services.pickPath(PickMode::CopySystem);
    if (picked.empty())
        return;
    ShowWorking(services, "Copying System Data...");
    // The question comes before anything is copied; the busy pointer waits for its answer.
    const SystemOutcome outcome =
        CopySystemTo(picked, services.listedFolders, [&](const ui::Message& question) {
            services.window.setBusyPointer(false);
            const bool yes = services.prompter.ask(question) == ui::Answer::Yes;
            if (yes)
                services.window.setBusyPointer(true);
            return yes;
        });
    ShowOutcome(services, outcome);
}

std::optional<SystemInPlace> SystemMenuRestore(const MaintenanceServices& services,
                                               const SystemDisplay& display)
{
    if (!Allowed(services, CheckRestoreAllowed()))
        return std::nullopt;
    const std::string picked = services.pickPath(PickMode::RestoreSystem);
    if (picked.empty())
        return std::nullopt;
    ShowWorking(services, "Restoring System Data...");
    const SystemOutcome outcome = RestoreSystemFrom(picked);
    // Once files were copied the display shows what the System folder holds, whole or not.
    std::optional<SystemInPlace> shown;
    if (outcome.kind != SystemOutcome::Kind::Refused)
        shown = LoadSystem(display);
    ShowOutcome(services, outcome);
    return shown;
}

std::optional<SystemInPlace> SystemMenuDelete(const MaintenanceServices& services,
                                              const SystemDisplay& display)
{
    services.window.setBusyPointer(true);
    const SystemOutcome outcome = DeleteSystemFiles(services.prompter);
    services.window.setBusyPointer(false);
    services.prompter.tell(outcome.message);
    if (outcome.kind == SystemOutcome::Kind::Refused)
        return std::nullopt;
    ShowNoSystem(display);
    return SystemInPlace{};
}

} // namespace morvane
