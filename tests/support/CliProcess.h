#pragma once

#include <string>
#include <vector>

namespace morvane::test
{

// How a morvane-cli run in its own process ended, with what it wrote.
struct CliOutcome {
    bool killed = false; // by SIGKILL, as the fault plan asks
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args`, its output captured through files in `scratchFolder`.  A non-empty
// `fault` ("kill:N", "fail:N") is handed to the program's fault seam.
CliOutcome RunCliProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& fault, const std::string& scratchFolder);

} // namespace morvane::test
