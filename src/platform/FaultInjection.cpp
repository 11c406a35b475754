#include "platform/FaultInjection.h"

#include "platform/HostCalls.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace morvane::platform
{

namespace
{

struct Plan {
    bool kill = false;
    long at = 0;    // 0: no fault planned
    long count = 1; // operations failed from `at` on
};

Plan ReadPlan()
{
    const char* text = std::getenv("MORVANE_TEST_FAULT");
    if (!text)
        return {};
    const std::string plan(text);
    const auto colon = plan.find(':');
    if (colon == std::string::npos)
        return {};
    const auto comma = plan.find(',', colon);
    const long count = comma == std::string::npos ? 1 : std::atol(plan.c_str() + comma + 1);
    return {plan.substr(0, colon) == "kill", std::atol(plan.c_str() + colon + 1), count};
}

} // namespace

int InjectedFault()
{
    static const Plan plan = ReadPlan();
    static std::atomic<long> operations = 0; // counted across threads
    const long operation = ++operations;
    if (plan.at <= 0 || operation < plan.at || operation >= plan.at + plan.count)
        return 0;
    if (plan.kill)
        detail::KillThisProcess();
    return detail::DiskFullError;
}

} // namespace morvane::platform
