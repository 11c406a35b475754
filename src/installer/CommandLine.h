#pragma once

#include <string>
#include <vector>

namespace morvane::installer
{

// What the setup program's arguments ask for (morvane-setup on Linux, setup.exe on Windows).  They
// are read before anything of the window system is started, so that nothing but the window needs a
// display.
struct CommandLineAnswer {
    enum class Action {
        OpenWindow, // no arguments: the Setup window
        Install,    // --install: what Install does, told on the terminal
        Exit,       // end with `exitStatus`, after printing `out` and `err`
    };
    Action action = Action::Exit;
    int exitStatus = 0;
    std::string out; // for standard output
    std::string err; // for standard error
};

// --help: the usage; --version: "morvane-setup VERSION" ("setup.exe VERSION" on Windows); both
// end with status 0.  --install alone installs without the window.  Anything else is refused
// with the usage on standard error and status 2.
CommandLineAnswer ReadCommandLine(const std::vector<std::string>& arguments);

} // namespace morvane::installer
