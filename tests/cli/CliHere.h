#pragma once

#include "cli/CliCommands.h"
#include "platform/FaultInjection.h"
#include "support/CliProcess.h"

#include <sstream>
#include <string>
#include <vector>

namespace morvane::test
{

// A morvane-cli command run in this process, the operations that `fault` names ("fail:N") failing
// as they would in the program: far quicker than a process of its own (under Wine above all),
// where nothing needs the process to die.
inline CliOutcome RunCliHere(const std::vector<std::string>& args, const std::string& fault = {})
{
    std::istringstream in;
    std::ostringstream out, err;
    platform::PlanFaults(fault);
    const int exitCode = cli::RunCommand(args, in, out, err, false, false);
    platform::PlanFaults({});
    return {false, exitCode, out.str(), err.str()};
}

} // namespace morvane::test
