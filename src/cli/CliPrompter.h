#pragma once

#include "platform/ui/Prompter.h"

#include <iostream>
#include <vector>

namespace morvane::cli
{

// Message boxes on the command line: OK boxes are kept for the command to print; a Yes/No
// question is answered by --yes, or asked on the terminal (an empty reply takes the question's
// default, shown in upper case), or else answered No.
class CliPrompter : public ui::Prompter
{
public:
    CliPrompter(std::ostream& err, bool yes, bool askOnTerminal, std::istream& in = std::cin)
        : m_err(err), m_in(in), m_yes(yes), m_askOnTerminal(askOnTerminal)
    {
    }
    ui::Answer ask(const ui::Message& message) override;

    std::vector<ui::Message> told;

private:
    std::ostream& m_err;
    std::istream& m_in;
    bool m_yes;
    bool m_askOnTerminal;
};

} // namespace morvane::cli
