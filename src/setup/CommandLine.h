#pragma once

#include <string>
#include <vector>

namespace morvane::installer
{

// What morvane-setup's arguments ask for.  They are read before anything of the window system is
// started, so that the usage and the version are told without a display.
struct CommandLineAnswer {
    bool openWindow = false; // no arguments: the Setup window
    int exitStatus = 0;      // otherwise the program ends with this status
    std::string out;         // after printing this on standard output
    std::string err;         // and this on standard error
};

// --help: the usage; --version: "morvane-setup VERSION"; both end with status 0.  Anything else
// is refused with the usage on standard error and status 2.
CommandLineAnswer ReadCommandLine(const std::vector<std::string>& arguments);

} // namespace morvane::installer
