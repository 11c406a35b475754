#pragma once

#include <cstdio>
#include <cstring>

namespace morvane::bench
{

// Whether the command line asks for help (--help or -h): then `usage` is printed on standard
// output, and the benchmark is to end at once, successfully, without starting a run.
inline bool AnswersHelp(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

} // namespace morvane::bench
