#pragma once

#include <string_view>

namespace morvane::platform
{

// A seam for the crash and failure tests: MORVANE_TEST_FAULT="kill:N" kills the process (at
// once, as a power cut would) just before its Nth write, flush, rename or delete; "fail:N" makes
// that operation fail as if the disk were full, and "fail:N,K" the K operations from it on.
// Without the variable every call answers 0.
//
// Returns 0 to go on, or the host's error code to fail with.
int InjectedFault();

// Replaces the plan, in the form of MORVANE_TEST_FAULT (empty: none), and counts operations
// afresh from here: a test fails operations of runs it makes in its own process without starting
// the program for each.
void PlanFaults(std::string_view plan);

// One of the steps the seam counts, run unless the seam stops the process before it or fails it:
// the step's answer (0 or the host's error code), or the fault's.
template <class Step> int CountedStep(Step&& step)
{
    if (const int fault = InjectedFault())
        return fault;
    return step();
}

} // namespace morvane::platform
