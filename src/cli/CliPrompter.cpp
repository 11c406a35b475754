#include "cli/CliPrompter.h"

#include "cli/CliContext.h"

#include <iostream>

namespace morvane::cli
{

ui::Answer CliPrompter::ask(const ui::Message& message)
{
    if (message.buttons == ui::Buttons::Ok) {
        told.push_back(message);
        return ui::Answer::Ok;
    }
    if (m_yes)
        return ui::Answer::Yes;
    if (!m_askOnTerminal)
        return ui::Answer::No;
    m_err << Printable(message.text) << " [y/N] " << std::flush;
    std::string reply;
    std::getline(std::cin, reply);
    return reply == "y" || reply == "Y" || reply == "yes" ? ui::Answer::Yes : ui::Answer::No;
}

} // namespace morvane::cli
