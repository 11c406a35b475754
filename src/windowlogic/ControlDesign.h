#pragma once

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
    bool bold = false;    // a label's text in bold, as the design's titles and status line are
    bool centred = false; // a label's text centred
};

// The access key a caption marks ("&Add to List" -> 'a', "&&" is no mark), lower case; '\0' for
// none.
char AccessKey(std::string_view caption);

} // namespace morvane
