/*
 * Pins the number helpers used for text fields. PrintedNumber writes a sign place, the digits, a
 * blank and CR LF. NumberOfText reads the longest leading decimal number, skipping blanks and tabs
 * within it. RoundHalfEven rounds to nearest with halves going to even, and clamps to the int64
 * range. WholeNumberOfText accepts only values without a fraction. FirstField takes the text
 * before the first comma. The cases for NumberOfFirstField match FirstField read by NumberOfText
 * and then rounded half to even. Locale and rounding mode are changed and then restored around the
 * tests that need them.
 */
#include "common/Numbers.h"

#include <cfenv>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace morvane
{
namespace
{

constexpr auto Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr auto Int64Min = std::numeric_limits<std::int64_t>::min();

TEST(PrintedNumberTest, SignPlaceDigitsBlankAndLineEnd)
{
    const struct {
        std::int64_t value;
        std::string bytes;
    } cases[] = {
        {20, {32, 50, 48, 32, 13, 10}},
        {0, " 0 \r\n"},
        {3, " 3 \r\n"},
        {65535, " 65535 \r\n"},
        {-1, "-1 \r\n"},
        {-20, "-20 \r\n"},
        {Int64Max, " 9223372036854775807 \r\n"},
        {Int64Min, "-9223372036854775808 \r\n"},
    };
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value);
        // A positive value gets a blank where a minus would stand, so 3 prints as " 3 \r\n" and -1
        // as "-1 \r\n". The int64 extremes check that no digit is lost at either bound.
        EXPECT_EQ(PrintedNumber(value), bytes);
    }
}

TEST(PrintedNumberTest, ReadsBackAsItsValue)
{
    for (std::int64_t value : {0LL, 1LL, 20LL, 500LL, 65535LL, -1LL, -32768LL}) {
        SCOPED_TRACE(value);
        const std::string printed = PrintedNumber(value);
        // The trailing blank, CR and LF do not disturb the read. Every value here comes back as
        // the same int64.
        EXPECT_EQ(NumberOfFirstField(printed), value); // line end still attached
        EXPECT_EQ(NumberOfFirstField(printed.substr(0, printed.size() - 2)), value);
    }
}

TEST(NumberOfTextTest, LongestLeadingDecimalNumber)
{
    // Blanks inside the number are skipped, so "1 2 3" is 123 and "- 4" is -4. A second point or
    // sign ends the number: "1.2.3" is 1.2 and "5-3" is 5. A comma ends it too, so "12,5" is 12.
    // Text with no leading digit gives 0, and so does "0x1F", whose reading stops at the x.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},    {"abc", 0},     {"", 0},      {"   ", 0},     {" 7", 7},
        {"7 ", 7},        {"1 2 3", 123}, {"\t4", 4},   {"20.5", 20.5}, {"-3.25", -3.25},
        {"+4", 4},        {"- 4", -4},    {".5", 0.5},  {"-.5", -0.5},  {"5.", 5},
        {"1.2.3", 1.2},   {"12,5", 12},   {"12;5", 12}, {"--5", 0},     {"-", 0},
        {".", 0},         {"+", 0},       {"0x1F", 0},  {"5-3", 5},     {"007", 7},
        {" 20 \r\n", 20}, {"3 abc 4", 3}, {"K101", 0},  {"-0", 0},      {"0.125", 0.125},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumberOfText(text), value);
    }
}

TEST(NumberOfTextTest, NumbersBeyondTheRangeOfADouble)
{
    // A 400-digit number lies far outside a double's range. A huge one reads as HUGE_VAL, and a
    // tiny one reads as 0 rather than failing. RoundHalfEven clamps HUGE_VAL to the int64 maximum,
    // while WholeNumberOfText refuses it.
    const std::string zeros(400, '0');
    EXPECT_EQ(NumberOfText("1" + zeros), HUGE_VAL);
    EXPECT_EQ(NumberOfText("-1" + zeros + ".5"), -HUGE_VAL);
    EXPECT_EQ(NumberOfText("0." + zeros + "1"), 0.0);
    EXPECT_EQ(NumberOfText("-0." + zeros + "1"), 0.0);
    EXPECT_EQ(RoundHalfEven(NumberOfText("1" + zeros)), Int64Max);
    EXPECT_EQ(WholeNumberOfText("1" + zeros), std::nullopt);
}

// The window system sets the process's locale from the desktop; a desktop whose decimal
// separator is a comma must not change how "2.5" reads.
class CommaLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Passing nullptr only queries the locale. The result is copied because a later setlocale
        // call may overwrite the returned string.
        m_saved = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "nl_NL.UTF-8", "de_DE", "fr_FR"}) {
            // A locale that exists but still uses a point is passed over. The first one whose
            // decimal point is a comma is kept for the test.
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',')
                return;
        }
        // The saved locale is put back before skipping, so a skip leaves the process as it was.
        std::setlocale(LC_ALL, m_saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(CommaLocaleTest, PointStaysTheDecimalPoint)
{
    EXPECT_EQ(NumberOfText("2.5"), 2.5);
    // The comma ends the number here just as in any other locale, so "2,5" reads as 2. The value
    // 21.5 still rounds half to even, giving 22.
    EXPECT_EQ(NumberOfText("2,5"), 2.0);
    EXPECT_EQ(NumberOfFirstField("21.5"), 22);
    EXPECT_EQ(WholeNumberOfText("2.5"), std::nullopt);
}

TEST(RoundHalfEvenTest, NearestWholeNumberHalvesToEven)
{
    // A half goes to the even neighbour on both sides of zero: -0.5 gives 0 and -2.5 gives -2.
    // Values beyond int64 clamp to its bounds, and NaN gives 0.
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {20.5, 20},
        {21.5, 22},
        {2.5, 2},
        {3.5, 4},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999999, 2},
        {2.5000001, 3},
        {-2.6, -3},
        {20.0, 20},
        {0.0, 0},
        {65535.5, 65536},
        {1e30, Int64Max},
        {-1e30, Int64Min},
        {HUGE_VAL, Int64Max},
        {-HUGE_VAL, Int64Min},
    };
    for (const auto& [value, rounded] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RoundHalfEven(value), rounded);
    }
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(RoundHalfEvenTest, IgnoresAndKeepsTheRoundingModeInForce)
{
    // The rounding mode is floating-point environment state, so it is saved first and restored at
    // the end. Under each mode, halves must still go to even, and the mode in force must be left
    // unchanged.
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(std::fesetround(mode), 0);
        EXPECT_EQ(RoundHalfEven(20.5), 20);
        EXPECT_EQ(RoundHalfEven(21.5), 22);
        EXPECT_EQ(RoundHalfEven(-2.5), -2);
        EXPECT_EQ(RoundHalfEven(2.4), 2);
        EXPECT_EQ(RoundHalfEven(2.6), 3);
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(saved);
}

TEST(WholeNumberOfTextTest, WholeNumbersOnly)
{
    // A zero fraction, as in "20.0" or "7.", counts as whole. Any other fraction gives nullopt,
    // even when text follows it. A value too large for int64 gives nullopt rather than a clamped
    // bound. Text with no number gives 0, not nullopt.
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"20", 20},
        {" 20 ", 20},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-3", -3},
        {"20.0", 20},
        {"7.", 7},
        {"2.5", std::nullopt},
        {"20.5", std::nullopt},
        {"1.000001", std::nullopt},
        {"-0.5", std::nullopt},
        {"0.1", std::nullopt},
        {"3.5abc", std::nullopt},
        {"9999999999", 9999999999},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WholeNumberOfText(text), value);
    }
}

TEST(FirstFieldTest, UpToACommaLeadingBlanksSkipped)
{
    // Blanks before the field are dropped but blanks after it are kept. A line that starts with a
    // comma, even after blanks, has an empty first field.
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {" 20 ", "20 "},  {"20", "20"},         {"12,abc", "12"}, {"  a b,c,d", "a b"},
        {",5", ""},       {"   ", ""},          {"", ""},         {" ,x", ""},
        {"K101", "K101"}, {"Binary", "Binary"}, {"x,", "x"},
    };
    for (const auto& [line, field] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(FirstField(line), field);
    }
}

TEST(NumberOfFirstFieldTest, CountsAndDepthsAsTheyAreRead)
{
    // "1 000" reads as 1000 because inner blanks are skipped. "2.5,9" gives 2: only the text
    // before the comma is read, and 2.5 rounds half to even.
    const struct {
        const char* line;
        std::int64_t value;
    } cases[] = {
        {" 20 ", 20},   {"20", 20},         {"0", 0},     {" 0", 0},    {" 0 ", 0},
        {"12,abc", 12}, {"-7 ", -7},        {"20.5", 20}, {"21.5", 22}, {"2.5,9", 2},
        {",5", 0},      {"abc", 0},         {"", 0},      {"  3,4", 3}, {"1 000", 1000},
        {"20abc", 20},  {" 65535 ", 65535},
    };
    for (const auto& [line, value] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(NumberOfFirstField(line), value);
    }
}

} // namespace
} // namespace morvane
