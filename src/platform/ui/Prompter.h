#pragma once

#include <string>

namespace morvane::ui
{

enum class Icon { None, Information, Critical, Question };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// A message box as the user sees it.
struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses in a Yes/No box.  A question whose Yes destroys or replaces
    // something defaults to No, so that a hurried Enter keeps it.
    Answer defaultAnswer = Answer::Yes;

    friend bool operator==(const Message&, const Message&) = default;
};

// Shows modal message boxes and returns the button pressed.  A Yes/No box that is closed
// without a choice answers No.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Message& message) = 0;

    // An OK box.
    void tell(const std::string& text, const std::string& title, Icon icon = Icon::None)
    {
        (void)ask({text, title, icon, Buttons::Ok});
    }
    void tell(const Message& message) { tell(message.text, message.title, message.icon); }
};

} // namespace morvane::ui
