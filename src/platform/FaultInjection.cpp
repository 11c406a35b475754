/*
 * Counts operations across the process and, following a plan, fails some of them: InjectedFault is
 * called once per operation and, for operations numbered at through at + count - 1, either returns
 * the host's disk-full error or kills the process. The plan is read from MORVANE_TEST_FAULT on
 * first use, and PlanFaults can replace it and restart the count.
 */
#include "platform/FaultInjection.h"

#include "platform/HostCalls.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

namespace morvane::platform
{

namespace
{

struct Plan {
    bool kill = false;
    long at = 0;    // 0: no fault planned
    long count = 1; // operations failed from `at` on
};

Plan ParsePlan(std::string_view plan)
{
    const auto colon = plan.find(':');
    if (colon == std::string_view::npos)
        return {};
    const std::string numbers(plan.substr(colon + 1));
    const auto comma = numbers.find(',');
    const long count = comma == std::string::npos ? 1 : std::atol(numbers.c_str() + comma + 1);
    // The plan text has the form "kind:at[,count]": "kill:5" kills the process at operation 5, and
    // "x:3,2" fails operations 3 and 4 with disk-full. Text without a colon plans nothing, and
    // atol gives 0 for a number it cannot read, which leaves at as "no fault".
    return {plan.substr(0, colon) == "kill", std::atol(numbers.c_str()), count};
}

struct Seam {
    Plan plan;
    std::atomic<long> operations = 0; // counted across threads
};

Seam& TheSeam()
{
    static Seam seam = [] {
        const char* plan = std::getenv("MORVANE_TEST_FAULT");
        return Seam{ParsePlan(plan ? plan : "")};
    }();
    return seam;
}

} // namespace

int InjectedFault()
{
    Seam& seam = TheSeam();
    // The counter advances even when nothing is planned, and it is atomic, so operations on
    // different threads each get their own number.
    const long operation = ++seam.operations;
    const Plan& plan = seam.plan;
    if (plan.at <= 0 || operation < plan.at || operation >= plan.at + plan.count)
        return 0;
    if (plan.kill)
        detail::KillThisProcess();
    return detail::DiskFullError;
}

void PlanFaults(std::string_view plan)
{
    Seam& seam = TheSeam();
    seam.plan = ParsePlan(plan);
    // The count restarts here, so at counts from the first operation after this call.
    seam.operations = 0;
}

} // namespace morvane::platform
