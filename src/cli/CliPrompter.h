#pragma once

#include "platform/ui/Prompter.h"

#include <iosfwd>
#include <vector>

namespace morvane::cli
{

// Message boxes on the command line: OK boxes are kept for the command to print; a Yes/No
// question is answered by --yes, or asked on the terminal, or else answered No.
class CliPrompter : public ui::Prompter
{
public:
    CliPrompter(std::ostream& err, bool yes, bool askOnTerminal)
        : m_err(err), m_yes(yes), m_askOnTerminal(askOnTerminal)
    {
    }
    ui::Answer ask(const ui::Message& message) override;

    std::vector<ui::Message> told;

private:
    std::ostream& m_err;
    bool m_yes;
    bool m_askOnTerminal;
};

} // namespace morvane::cli
