#pragma once

#include <string>

namespace morvane
{

// The files of the System, all in the system folder.
struct SystemFilePaths {
    std::string k1Dat;
    std::string k2Dat;
    std::string k3Bin;
    std::string k3Txt; // reserved: never written or read, only its presence matters
    std::string sysName;
    std::string sysDepth;
};

const SystemFilePaths& SystemPaths();

// The range of a System's depth (rows of the key schedule, records of a K1 file).
inline constexpr long MinSystemDepth = 3;
inline constexpr long MaxSystemDepth = 65535;

} // namespace morvane
