#include "cli/BashCompletion.h"

#include <iostream>

// Writes the bash completion of morvane-cli on standard output, for the build to install.
int main()
{
    std::cout << morvane::cli::BashCompletion();
    return std::cout.flush() ? 0 : 1;
}
