/*
 * Reports a failure with its text escaped and exit status Refused, and reads the System's depth,
 * taking 0 when unreadable.
 */
#include "cli/CliContext.h"

#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"

#include <ostream>

namespace morvane::cli
{

int Report(const Context& context, const Failure& failure)
{
    context.err << Printable(failure.text) << "\n";
    return Refused;
}

std::int64_t SystemDepthOnDisk()
{
    return ReadSystemDepth(SystemPaths().sysDepth).value_or(0);
}

} // namespace morvane::cli
