#pragma once

#include "platform/DriveMap.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace morvane::bench
{

// A fresh prefix in a temporary folder, with its drives in use, for a benchmark to work in; the
// caller removes it.  Ends the program when none can be made.
inline std::string OpenBenchPrefix()
{
    std::string prefix = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
    if (!mkdtemp(prefix.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    auto map = platform::DriveMap::Open(prefix);
    if (!map) {
        std::fprintf(stderr, "%s\n", map.failure().text.c_str());
        std::exit(1);
    }
    platform::UseDrives(std::move(*map));
    return prefix;
}

} // namespace morvane::bench
