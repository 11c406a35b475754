/*
 * Passes the arguments, without the program name, and the standard streams to RunCommand.
 */
#include "cli/CliCommands.h"
#include "platform/Console.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The progress line needs standard error on a terminal; prompting needs console input.
    return morvane::cli::RunCommand(args, std::cin, std::cout, std::cerr,
                                    isatty(STDERR_FILENO) == 1,
                                    morvane::platform::InputIsConsole());
}
