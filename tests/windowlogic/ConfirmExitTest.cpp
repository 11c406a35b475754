/*
 * Tests ConfirmExit with a fake list box and a fake prompter. When no entry contains "decrypt",
 * the exit is allowed and no box is shown. Otherwise one Yes/No box decides, worded for one or for
 * several matching entries. Every case runs with both answers, and the list must come out
 * unchanged.
 */
#include "windowlogic/ConfirmExit.h"

#include "support/FakeControls.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

// The two prompts differ only in singular and plural wording: One is expected for exactly one
// matching entry, Several for two or more.
const std::string One = "There is a decrypted folder currently on your computer.  Do you wish to "
                        "continue to Exit?";
const std::string Several = "There are decrypted folders currently on your computer.  Do you "
                            "wish to continue to Exit?";

TEST(ConfirmExitTest, AsksOnlyWhileAnEntryIsDecrypted)
{
    // Each case runs once per answer below, so every prompt expectation is checked for both Yes
    // and No.
    const struct {
        const char* what;
        std::vector<std::string> entries;
        std::optional<std::string> prompt; // nothing: no box at all
    } cases[] = {
        {"empty list", {}, std::nullopt},
        {"added this run, or encrypted", {"c:\\data", "c:\\old (encrypted)", "d:\\"}, std::nullopt},
        {"the word is looked for case-sensitively", {"c:\\Decrypted (encrypted)"}, std::nullopt},
        {"one decrypted among others", {"c:\\a (encrypted)", "c:\\b (decrypted)", "c:\\c"}, One},
        {"\"decrypt\" anywhere in the text counts", {"c:\\decrypt-me"}, One},
        {"two decrypted", {"c:\\a (decrypted)", "c:\\b (encrypted)", "c:\\c (decrypted)"}, Several},
        {"three decrypted", {"a (decrypted)", "b (decrypted)", "c (decrypted)"}, Several},
    };
    for (const auto& [what, entries, prompt] : cases) {
        for (ui::Answer answer : {ui::Answer::Yes, ui::Answer::No}) {
            SCOPED_TRACE(std::string(what) + (answer == ui::Answer::Yes ? ", Yes" : ", No"));
            test::FakeListBox list;
            for (const auto& entry : entries)
                list.addItem(entry);
            test::FakePrompter prompter;
            // One scripted answer is enough because at most one box is expected.
            prompter.script = {answer};

            const bool allowed = ConfirmExit(list, prompter);

            // Without a prompt the answer is never read, so the exit must be allowed either way.
            if (!prompt) {
                EXPECT_TRUE(allowed);
                EXPECT_TRUE(prompter.shown.empty());
                continue;
            }
            // With a prompt, the result follows the scripted answer: Yes allows the exit and No
            // keeps the program running.
            EXPECT_EQ(allowed, answer == ui::Answer::Yes);
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0], (ui::Message{*prompt, "Exit Confirmation", ui::Icon::None,
                                                      ui::Buttons::YesNo}));
            // Asking must neither change nor reorder the entries.
            EXPECT_EQ(list.items(), entries);
        }
    }
}

TEST(ConfirmExitTest, ABoxClosedWithoutAnAnswerStays)
{
    test::FakeListBox list;
    list.addItem("c:\\a (decrypted)");
    test::FakePrompter prompter; // nothing scripted: the box answers No
    EXPECT_FALSE(ConfirmExit(list, prompter));
    // The fake counts one ask it had no script for, which shows that the box was shown exactly
    // once.
    EXPECT_EQ(prompter.unscripted, 1);
}

} // namespace
} // namespace morvane
