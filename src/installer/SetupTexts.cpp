/*
 * Builds the Setup window's notice, licence and contact lines from the version; the contact lines
 * are separated by CR LF and name the programs with the host's program suffix.
 */
#include "installer/SetupTexts.h"

namespace morvane::installer
{

SetupTexts MakeSetupTexts(const std::string& version)
{
    return {"Morvane " + version + ", folder encryption, 2026",
            "Free software under the MIT licence: see the file LICENSE that comes with it.",
            "Source and documentation: the Morvane source tree (README.md, docs/).\r\n"
            "Help pages after installation: c:\\brisel\\hard\\over.htm.\r\n"
            "Programs: c:\\brisel\\hard\\Morvane" MORVANE_PROGRAM_SUFFIX
            " and c:\\brisel\\hard\\morvane-cli" MORVANE_PROGRAM_SUFFIX "."};
}

} // namespace morvane::installer
