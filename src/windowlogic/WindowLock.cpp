#include "windowlogic/WindowLock.h"

#include "common/FixedFolders.h"

#include <string>

namespace morvane
{

Result<platform::RunLock> TakeWindowLock()
{
    // The message passed to Take is the one shown when another Morvane already holds the lock.
    return platform::RunLock::Take(
        std::string(AppFolder) + "window.lock",
        {"Morvane is already running on this computer.  Use the window that is open.",
         "Already Running"});
}

} // namespace morvane
