#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

namespace morvane
{

// What a control of a window's design is, which picks the widget each toolkit makes for it.
enum class ControlKind { TreeView, Label, ListBox, TextBox, Button, ComboBox, ProgressBar };

// One control of a window as the design has it, named by its role in the window's logic.  Both
// toolkits make their widgets from these rows, the fakes their controls, and the tests check the
// real windows against them.
template <class Role> struct ControlDesign {
    Role role;
    ControlKind kind;
    const char* name;    // the design's name, the widget's object name: "Command6"
    const char* caption; // the text the control is made with, "&" before its access key
    // The logic writes the text (the status line, the System's name, a key box) from the start:
    // the caption is only what the control holds until it does.
    bool textFromLogic = false;
    bool shown = true;    // shown once the window has started
    bool bold = false;    // the text in bold, as the design's titles, status line and buttons
    bool centred = false; // a label's text centred
};

// The row of a window's design for `role`.
template <class Role>
const ControlDesign<Role>& FindDesign(std::span<const ControlDesign<Role>> design, Role role)
{
    for (const ControlDesign<Role>& control : design) {
        if (control.role == role)
            return control;
    }
    throw std::out_of_range("the window's design has no such role");
}

// The access key a caption marks ("&Add to List" -> 'a', "&&" is no mark), lower case; '\0' for
// none.
char AccessKey(std::string_view caption);

} // namespace morvane
