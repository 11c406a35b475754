#pragma once

#include "windowlogic/ControlDesign.h"

#include <span>

namespace morvane
{

// The roles of the Create System window's controls: those of CreateControls, and the titles
// beside the boxes and the options.
enum class CreateSystemRole {
    NameTitle,
    NameBox,
    Key1Title,
    Key1FilesTitle,
    Key1FilesBox,
    DepthTitle,
    DepthBox,
    Key2Title,
    Key2RecordsTitle,
    Key2RecordsBox,
    Key3Title,
    Key3RecordsTitle,
    Key3RecordsBox,
    StyleTitle,
    LowOption,
    MediumOption,
    HighOption,
    PhaseLabel,
    ProgressBar,
    CreateButton,
    ExitButton,
};

using CreateSystemControlDesign = ControlDesign<CreateSystemRole>;

// frmCreate's controls as the design has them, in the order of the Tab key.  The whole window is
// in bold, so no control is bold on its own.  The options are buttons to the logic; that they are
// round, one group of three, is each toolkit's own.
std::span<const CreateSystemControlDesign> CreateSystemDesign();
const CreateSystemControlDesign& DesignOf(CreateSystemRole role);

} // namespace morvane
