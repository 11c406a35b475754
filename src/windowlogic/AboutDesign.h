#pragma once

#include "windowlogic/AboutTexts.h"
#include "windowlogic/ControlDesign.h"

#include <span>
#include <string>

namespace morvane
{

// The roles of the About window's controls: a label for each of AboutTexts, and OK.
enum class AboutRole {
    ProductName,
    Ownership,
    Rights,
    Author,
    Contact,
    Legal,
    OkButton,
};

using AboutControlDesign = ControlDesign<AboutRole>;

// frmAbout's controls as the design has them, top to bottom, which is the order of the Tab key.
// The frame around the texts is no control of the table: it has no caption and nothing to do.
std::span<const AboutControlDesign> AboutDesign();
const AboutControlDesign& DesignOf(AboutRole role);

// What the About window shows in the control of `role`: its text of `texts` for a label, the
// design's caption for OK.
std::string AboutTextOf(const AboutTexts& texts, AboutRole role);

} // namespace morvane
