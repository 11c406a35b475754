#pragma once

#include <string>
#include <string_view>

namespace morvane
{

// The texts of the About window, top to bottom; AboutDesign tells which control shows each.
struct AboutTexts {
    std::string productName;
    std::string ownership; // owner, (c), year
    std::string rights;
    std::string author;
    std::string contact; // six lines, each ended by CR LF
    std::string legal;   // one paragraph
};

// How the program reached the user, which decides where its manuals and changes are found.
enum class Distribution {
    LinuxPackage, // manual pages and a changelog installed with the package
    WindowsZip,   // setup.exe and README.txt in the release zip
};

AboutTexts MakeAboutTexts(std::string_view version, Distribution distribution);

} // namespace morvane
