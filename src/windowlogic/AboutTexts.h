#pragma once

#include <string>
#include <string_view>

namespace morvane
{

// The texts of the About window, top to bottom.
struct AboutTexts {
    std::string productName; // Label1
    std::string ownership;   // Label2: owner, (c), year
    std::string rights;      // Label3
    std::string author;      // Label5
    std::string contact;     // Label4: six lines, each ended by CR LF
    std::string legal;       // Label6: one paragraph
};

// How the program reached the user, which decides where its manuals and changes are found.
enum class Distribution {
    LinuxPackage, // manual pages and a changelog installed with the package
    WindowsZip,   // setup.exe and README.txt in the release zip
};

AboutTexts MakeAboutTexts(std::string_view version, Distribution distribution);

} // namespace morvane
