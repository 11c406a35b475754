#include "cli/CliPrompter.h"

#include <gtest/gtest.h>
#include <sstream>

namespace morvane::cli
{
namespace
{

// A question on the terminal: the prompt shows the default in upper case, and an empty reply
// takes it; no reply at all is no consent.
TEST(CliPrompterTest, AnEmptyReplyTakesTheDefaultTheEndOfInputSaysNo)
{
    const struct {
        ui::Answer preset;
        const char* input;
        const char* hint;
        ui::Answer answer;
    } cases[] = {
        {ui::Answer::No, "\n", "[y/N]", ui::Answer::No},
        {ui::Answer::No, "y\n", "[y/N]", ui::Answer::Yes},
        {ui::Answer::No, "yes\n", "[y/N]", ui::Answer::Yes},
        {ui::Answer::Yes, "\n", "[Y/n]", ui::Answer::Yes},
        {ui::Answer::Yes, "n\n", "[Y/n]", ui::Answer::No},
        {ui::Answer::Yes, "maybe\n", "[Y/n]", ui::Answer::No},
        {ui::Answer::Yes, "", "[Y/n]", ui::Answer::No},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.hint) + " reply \"" + each.input + "\"");
        std::ostringstream err;
        std::istringstream in(each.input);
        CliPrompter prompter(err, false, true, in);
        const ui::Answer got = prompter.ask(
            {"Delete?", "Are You Sure?", ui::Icon::Question, ui::Buttons::YesNo, each.preset});
        EXPECT_EQ(got, each.answer);
        EXPECT_EQ(err.str(), std::string("Delete? ") + each.hint + " ");
    }
}

// Without a terminal nothing is asked, whatever the default; --yes answers every question.
TEST(CliPrompterTest, NoTerminalSaysNoAndYesSaysYes)
{
    for (const ui::Answer preset : {ui::Answer::Yes, ui::Answer::No}) {
        std::ostringstream err;
        std::istringstream in("y\n");
        const ui::Message question{"Go?", "Title", ui::Icon::Question, ui::Buttons::YesNo, preset};
        CliPrompter quiet(err, false, false, in);
        EXPECT_EQ(quiet.ask(question), ui::Answer::No);
        CliPrompter yes(err, true, false, in);
        EXPECT_EQ(yes.ask(question), ui::Answer::Yes);
        EXPECT_EQ(err.str(), "");
    }
}

} // namespace
} // namespace morvane::cli
