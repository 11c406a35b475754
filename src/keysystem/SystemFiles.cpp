/*
 * Builds the six System file paths once, on the first call, by joining SystemFolder with fixed
 * names, and returns that same object on every later call.
 */
#include "keysystem/SystemFiles.h"

#include "common/FixedFolders.h"

namespace morvane
{

const SystemFilePaths& SystemPaths()
{
    static const SystemFilePaths paths = [] {
        const std::string folder = SystemFolder;
        return SystemFilePaths{folder + "k1.dat", folder + "k2.dat",      folder + "k3.bin",
                               folder + "k3.txt", folder + "sysname.dat", folder + "sysdepth.dat"};
    }();
    return paths;
}

} // namespace morvane
