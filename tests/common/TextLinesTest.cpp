/*
 * Pins TextLines and JoinLines. TextLines splits at CR LF, a lone LF or a lone CR, and JoinLines
 * ends every line with CR LF. Joining and then splitting gives the same lines back.
 */
#include "common/TextLines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

using Lines = std::vector<std::string>;

TEST(TextLinesTest, SplitsAtEveryLineEnd)
{
    // A line end at the very end adds no empty line. "a\n\r\n" holds two ends, an LF and then a CR
    // LF pair, so an empty line lies between a and b; "a\r\r\n" splits the same way.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},             // last line without an end
        {"a\nb\n", {"a", "b"}},             // lone LF
        {"a\rb\r", {"a", "b"}},             // lone CR
        {"a\r\n\r\nb\r\n", {"a", "", "b"}}, // an empty line keeps its place
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {" 2 \r\nK101\r\nBinary", {" 2 ", "K101", "Binary"}},
        {"x, y\r\n", {"x, y"}},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(TextLines(text), lines);
    }
}

TEST(TextLinesTest, KeepsEveryOtherByte)
{
    // The length 9 is passed because the literal starts with a NUL byte, which would otherwise end
    // the string at once. Control bytes, high bytes, commas and quotes all pass through unchanged.
    const std::string line("\0\t\x7f\x80\xe9\xff ,\"", 9);
    EXPECT_EQ(TextLines(line + "\r\n" + line), (Lines{line, line}));
}

TEST(JoinLinesTest, EndsEveryLineWithCrLf)
{
    EXPECT_EQ(JoinLines({}), "");
    // A single empty line still gets its line end, so joining one empty line differs from joining
    // none.
    EXPECT_EQ(JoinLines({""}), "\r\n");
    EXPECT_EQ(JoinLines({"K101", "Binary", ""}), "K101\r\nBinary\r\n\r\n");
}

TEST(JoinLinesTest, ReadsBackLineForLine)
{
    const Lines cases[] = {
        {"one"},
        {"", "two", ""},
        {" leading", "trailing ", "a, b"},
        {" 20 ", "Generated on 12-11-2001 at 22:15:07"},
    };
    for (const auto& lines : cases) {
        SCOPED_TRACE(testing::PrintToString(lines));
        EXPECT_EQ(TextLines(JoinLines(lines)), lines);
    }
}

} // namespace
} // namespace morvane
