#pragma once

#include "windowlogic/CreateSystemDesign.h"

namespace morvane::test
{

// What a box of the Create System window holds as the window opens: the default that
// CreateSystemLogic::open writes, which the windows' tests find there.  Null for a control the
// logic does not write as the window opens.
inline const char* OpeningText(CreateSystemRole role)
{
    switch (role) {
    case CreateSystemRole::NameBox:
        return "";
    case CreateSystemRole::Key1FilesBox:
        return "10";
    case CreateSystemRole::DepthBox:
        return "20";
    case CreateSystemRole::Key2RecordsBox:
    case CreateSystemRole::Key3RecordsBox:
        return "1000";
    default:
        return nullptr;
    }
}

} // namespace morvane::test
