#include "platform/DisplayText.h"

#include <gtest/gtest.h>

namespace morvane::platform
{
namespace
{

// Names that come from files may hold control characters meant for the terminal: they are
// shown escaped, so that they cannot clear the screen or print over what is there, nor turn the
// rest of a name around.
TEST(ShownTextTest, ControlsAreEscaped)
{
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"c:\\data\\a b.txt", "c:\\data\\a b.txt"},
        {"\x1b[2Jgone", "\\x1b[2Jgone"},
        {"line\nbreak\rover", "line\\x0abreak\\x0dover"},
        {std::string("nul\0", 4), "nul\\x00"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9 \xc2\x9b"
         "31m",
         "caf\xc3\xa9 \\x9b31m"}, // UTF-8 kept, a C1 control not
        // The controls of the writing direction: "annexe\u202etxt.exe" would show as
        // "annexeexe.txt".
        {"annexe\xe2\x80\xaetxt.exe", "annexe\\u202etxt.exe"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad", "\\u202a\\u202b\\u202c\\u202d"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u2066\\u2067\\u2068\\u2069"},
        {"\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\u200e\\u200f\\u061c"},
        // Their neighbours are text (an em dash, a narrow no-break space, U+206A, an Arabic
        // semicolon), and a sequence cut short is no control.
        {"\xe2\x80\x94\xe2\x80\xaf\xe2\x81\xaa\xd8\x9b\xe2\x80",
         "\xe2\x80\x94\xe2\x80\xaf\xe2\x81\xaa\xd8\x9b\xe2\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ShownText(c.text), c.shown);
    }
}

// A message of several lines keeps its lines; what stands in each is escaped as in one line.
TEST(ShownTextTest, LinesKeepTheirBreaks)
{
    const struct {
        std::string text;
        const char* shown;
    } cases[] = {
        {"Cannot read c:\\a\xe2\x80\xae"
         "b.\n\nNothing was written.",
         "Cannot read c:\\a\\u202eb.\n\nNothing was written."},
        {"one\r\ntwo\x1b\n", "one\\x0d\ntwo\\x1b\n"},
        {"\n", "\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ShownLines(c.text), c.shown);
    }
}

} // namespace
} // namespace morvane::platform
