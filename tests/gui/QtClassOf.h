#pragma once

#include "windowlogic/ControlDesign.h"

namespace morvane
{

// The Qt class a window makes a control of its design of; `button` names the class its buttons
// are checked against (a window whose buttons may also be options passes "QAbstractButton").
inline const char* QtClassOf(ControlKind kind, const char* button = "QPushButton")
{
    switch (kind) {
    case ControlKind::TreeView:
        return "QTreeWidget";
    case ControlKind::Label:
        return "QLabel";
    case ControlKind::ListBox:
        return "QListWidget";
    case ControlKind::TextBox:
        return "QLineEdit";
    case ControlKind::Button:
        return button;
    case ControlKind::ComboBox:
        return "QComboBox";
    case ControlKind::ProgressBar:
        return "QProgressBar";
    }
    return "";
}

} // namespace morvane
