#include "windowlogic/AboutDesign.h"

#include <stdexcept>

namespace morvane
{

namespace
{

using enum ControlKind;

// The labels show the texts of MakeAboutTexts, which hold the version; the product's name has a
// large font of its own in each toolkit.
constexpr AboutControlDesign Design[] = {
    {.role = AboutRole::ProductName,
     .kind = Label,
     .name = "Label1",
     .caption = "",
     .textFromLogic = true,
     .centred = true},
    {.role = AboutRole::Ownership,
     .kind = Label,
     .name = "Label2",
     .caption = "",
     .textFromLogic = true,
     .centred = true},
    {.role = AboutRole::Rights,
     .kind = Label,
     .name = "Label3",
     .caption = "",
     .textFromLogic = true,
     .centred = true},
    {.role = AboutRole::Author,
     .kind = Label,
     .name = "Label5",
     .caption = "",
     .textFromLogic = true,
     .centred = true},
    // A block of lines, left-aligned in the middle of the window.
    {.role = AboutRole::Contact,
     .kind = Label,
     .name = "Label4",
     .caption = "",
     .textFromLogic = true},
    {.role = AboutRole::Legal,
     .kind = Label,
     .name = "Label6",
     .caption = "",
     .textFromLogic = true},
    {.role = AboutRole::OkButton, .kind = Button, .name = "cmdOK", .caption = "OK"},
};

} // namespace

std::span<const AboutControlDesign> AboutDesign()
{
    return Design;
}

const AboutControlDesign& DesignOf(AboutRole role)
{
    return FindDesign(AboutDesign(), role);
}

std::string AboutTextOf(const AboutTexts& texts, AboutRole role)
{
    switch (role) {
    case AboutRole::ProductName:
        return texts.productName;
    case AboutRole::Ownership:
        return texts.ownership;
    case AboutRole::Rights:
        return texts.rights;
    case AboutRole::Author:
        return texts.author;
    case AboutRole::Contact:
        return texts.contact;
    case AboutRole::Legal:
        return texts.legal;
    case AboutRole::OkButton:
        return DesignOf(role).caption;
    }
    throw std::invalid_argument("About: a role without a text");
}

} // namespace morvane
