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
    long at = 0; // 0: no fault planned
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
    return {plan.substr(0, colon) == "kill", std::atol(plan.c_str() + colon + 1)};
}

} // namespace

int InjectedFault()
{
    static const Plan plan = ReadPlan();
    static std::atomic<long> operations = 0; // counted across threads
    if (plan.at <= 0 || ++operations != plan.at)
        return 0;
    if (plan.kill)
        detail::KillThisProcess();
    return detail::DiskFullError;
}

} // namespace morvane::platform
