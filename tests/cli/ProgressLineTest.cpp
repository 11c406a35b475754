#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

namespace morvane::test
{
namespace
{

TEST(ProgressLineTest, TextAtOneMoment)
{
    const struct {
        const char* label;
        int percent;
        std::int64_t done, total;
        double seconds;
        std::size_t width;
        const char* text;
    } cases[] = {
        // No bytes yet, or too soon for a rate: the bar and the percentage only.
        {"Enciphering", 0, 0, 0, 0.0, 79, "Enciphering [....................] 0%"},
        {"Enciphering", 37, 37'000'000, 100'000'000, 0.2, 79,
         "Enciphering [#######.............] 37%"},
        // 50 MB in 2 s: 25 MB/s, and the other 50 MB take 2 s more.
        {"Encrypting c:\\data ...", 50, 50'000'000, 100'000'000, 2.0, 79,
         "Encrypting c:\\data ... [##########..........] 50%  25.0 MB/s  0:02 left"},
        // Hours, minutes and seconds; a part second counts as a whole one.
        {"x", 1, 1'000'000, 4'000'000'000, 1.0, 79,
         "x [....................] 1%  1.0 MB/s  1:06:39 left"},
        {"x", 100, 8'000'000, 8'000'000, 4.0, 79, "x [####################] 100%  2.0 MB/s"},
        // A long label keeps its end; control characters are shown, not sent.
        {"Encrypting c:\\a\\very\\long\\folder ...", 5, 0, 0, 0.0, 50,
         "...\\very\\long\\folder ... [#...................] 5%"},
        {"a\x1b[2Jb", 0, 0, 0, 0.0, 79, "a\\x1b[2Jb [....................] 0%"},
        // Out-of-range percentages are held to the bar.
        {"x", 140, 0, 0, 0.0, 79, "x [####################] 100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text =
            cli::ProgressText(c.label, c.percent, c.done, c.total, c.seconds, c.width);
        EXPECT_EQ(text, c.text);
        EXPECT_LE(text.size(), c.width);
    }
}

} // namespace
} // namespace morvane::test
