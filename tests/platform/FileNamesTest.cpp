#include "platform/FileNames.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane::test
{
namespace
{

// The rule is the same on every host, so that what a container made on Linux will meet on
// Windows can be told anywhere.
TEST(WindowsNameTest, RefusesWhatWindowsTakesForAnotherFileAStreamOrADevice)
{
    const struct {
        std::string name;
        bool windows;
    } cases[] = {
        {"report.docx", true},
        {"report.docx.", false},
        {"report.docx ", false},
        {"report.docx:hidden", false},
        {".", false},
        {"..", false},
        {"", false},
        {"a<b", false},
        {"a\"b", false},
        {"a|b", false},
        {"a?b", false},
        {"a*b", false},
        {"a\tb", false},
        {"CON", false},
        {"con.txt", false},
        {"Nul.tar.gz", false},
        {"aux", false},
        {"PRN", false},
        {"COM1", false},
        {"lpt9.log", false},
        {"com0", false},
        {"CON .txt", false},
        {"conin$", false},
        {"COM\xb9", false}, // ¹, cp1252
        {"lpt\xc2\xb3.txt", false},
        {"console.txt", true},
        {"com10", true},
        {"lpt", true},
        {"comx", true},
        {"nul-report", true},
        {".profile", true},
        {"a b.c", true},
        {"caf\xe9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::IsWindowsName(c.name), c.windows);
    }
}

} // namespace
} // namespace morvane::test
