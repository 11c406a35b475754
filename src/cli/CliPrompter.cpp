/*
 * Answers one message box. An OK box is stored and answered at once. A question takes --yes first,
 * then a terminal's reply read from the given input, and otherwise No.
 */
#include "cli/CliPrompter.h"

#include "cli/CliContext.h"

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
    const bool yesByDefault = message.defaultAnswer == ui::Answer::Yes;
    m_err << Printable(message.text) << (yesByDefault ? " [Y/n] " : " [y/N] ") << std::flush;
    std::string reply;
    if (!std::getline(m_in, reply))
        return ui::Answer::No; // the input ended: nobody answered
    if (reply.empty())
        return yesByDefault ? ui::Answer::Yes : ui::Answer::No;
    // Any other non-empty reply, such as "n" or "YES", is No.
    return reply == "y" || reply == "Y" || reply == "yes" ? ui::Answer::Yes : ui::Answer::No;
}

} // namespace morvane::cli
