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

AboutTexts MakeAboutTexts(std::string_view version);

} // namespace morvane
