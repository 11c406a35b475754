#pragma once

#include <string>

namespace morvane::installer
{

// What the Setup window says of the program: honest lines, no invented people or addresses.
struct SetupTexts {
    std::string notice;   // the program, its version and the year
    std::string licence;  // the second notice line
    std::string contacts; // where its source and documentation are, one per line
};

SetupTexts MakeSetupTexts(const std::string& version);

// The completion message when every step went through, and the warning otherwise.
inline constexpr const char* InstalledText = "Brisel Hard Disk Encryption Installed";
inline constexpr const char* InstalledTitle = "Install Completed";
inline constexpr const char* IncompleteTitle = "Install Incomplete";

} // namespace morvane::installer
