#pragma once

namespace morvane::platform
{

// A seam for the crash and failure tests: MORVANE_TEST_FAULT="kill:N" kills the process (SIGKILL
// on Linux, TerminateProcess on Windows) just before its Nth write, flush, rename or delete;
// "fail:N" makes that operation fail as if the disk were full.  Without the variable every call
// answers 0.
//
// Returns 0 to go on, or the host's error code to fail with.
int InjectedFault();

} // namespace morvane::platform
