#include "windowlogic/SystemMenu.h"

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

void ShowOutcome(const MaintenanceServices& services, const SystemOutcome& outcome)
{
    services.window.setBusyPointer(false);
    ShowStatus(services.statusLine, "");
    services.prompter.tell(outcome.message);
}

} // namespace

void SystemMenuCopy(const MaintenanceServices& services)
{
    const std::string picked = services.pickPath(PickMode::CopySystem);
    if (picked.empty())
        return;
    ShowWorking(services, "Copying System Data...");
    ShowOutcome(services, CopySystemTo(picked));
}

std::optional<SystemInPlace> SystemMenuRestore(const MaintenanceServices& services,
                                               const SystemDisplay& display)
{
    if (SystemOutcome allowed = CheckRestoreAllowed(); !allowed.done()) {
        services.prompter.tell(allowed.message);
        return std::nullopt;
    }
    const std::string picked = services.pickPath(PickMode::RestoreSystem);
    if (picked.empty())
        return std::nullopt;
    ShowWorking(services, "Restoring System Data...");
    const SystemOutcome outcome = RestoreSystemFrom(picked);
    std::optional<SystemInPlace> shown;
    if (outcome.done())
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
