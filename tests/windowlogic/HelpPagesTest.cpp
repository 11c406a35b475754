#include "windowlogic/HelpPages.h"

#include "support/TempPrefix.h"
#include "windowlogic/AboutTexts.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace morvane
{
namespace
{

#ifdef MORVANE_HELP_DIR
// Every topic of the Help menu opens a page of its own in the application folder, and that page
// is one of the help pages the program ships (and the installer copies there).
TEST(HelpPageTest, EveryTopicHasAShippedPageOfItsOwn)
{
    const std::string folder = "c:\\brisel\\hard\\";
    std::set<std::string> pages;
    for (const HelpTopic topic : {HelpTopic::Overview, HelpTopic::Decrypting, HelpTopic::Encrypting,
                                  HelpTopic::SystemFiles}) {
        const std::string page = HelpPage(topic);
        SCOPED_TRACE(page);
        ASSERT_TRUE(page.starts_with(folder));
        const std::string name = page.substr(folder.size());
        EXPECT_TRUE(name.ends_with(".htm"));
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(MORVANE_HELP_DIR) / name));
        pages.insert(name);
    }
    EXPECT_EQ(pages.size(), 4u);
}
#endif

class HelpPageFileTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        installed = prefix() + "/installed";
        source = prefix() + "/source";
        inPlace = host("c:\\brisel\\hard\\enc.htm");
    }
    std::string installed, source, inPlace;
};

TEST_F(HelpPageFileTest, TheApplicationFolderFirstThenTheFallbacksInOrder)
{
    const std::string page = HelpPage(HelpTopic::Encrypting);
    const std::vector<std::string> fallbacks = {installed, source};

    EXPECT_EQ(HelpPageFile(page, fallbacks), inPlace) << "nowhere: shown as missing where it "
                                                         "belongs";
    writeHost(source + "/enc.htm", "<p>source</p>");
    writeHost(source + "/over.htm", "<p>another page</p>");
    EXPECT_EQ(HelpPageFile(page, fallbacks), source + "/enc.htm");
    writeHost(installed + "/enc.htm", "<p>installed</p>");
    EXPECT_EQ(HelpPageFile(page, fallbacks), installed + "/enc.htm");
    writeHost(inPlace, "<p>in place</p>");
    EXPECT_EQ(HelpPageFile(page, fallbacks), inPlace);
}

TEST_F(HelpPageFileTest, AFolderOfTheSameNameIsNoPage)
{
    std::filesystem::create_directories(installed + "/dec.htm");
    writeHost(source + "/dec.htm", "<p>source</p>");
    EXPECT_EQ(HelpPageFile(HelpPage(HelpTopic::Decrypting), {installed, source}),
              source + "/dec.htm");
}

// The contact block's lines, without their CR LF ends.
std::vector<std::string> ContactLines(const AboutTexts& texts)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = texts.contact.find("\r\n", at)) != std::string::npos;
         at = end + 2)
        lines.push_back(texts.contact.substr(at, end - at));
    return lines;
}

const struct {
    Distribution distribution;
    const char* name;
    const char* toldOf;    // what this distribution has
    const char* notToldOf; // what only the other one has
} Distributions[] = {
    {Distribution::LinuxPackage, "package", "Manual pages: Morvane(1)", "setup.exe"},
    {Distribution::WindowsZip, "zip", "README.txt", "Manual pages"},
};

TEST(AboutTextsTest, ContactBlockIsSixLinesAndOwnershipCarriesTheSign)
{
    for (const auto& d : Distributions) {
        SCOPED_TRACE(d.name);
        const AboutTexts texts = MakeAboutTexts("1.2.3", d.distribution);
        EXPECT_EQ(ContactLines(texts).size(), 6u);
        EXPECT_EQ(texts.contact.substr(texts.contact.size() - 2), "\r\n");
        EXPECT_NE(texts.contact.find("Version 1.2.3\r\n"), std::string::npos);
        EXPECT_NE(texts.ownership.find("\xc2\xa9 2026"), std::string::npos);
        EXPECT_EQ(texts.productName, "Brisel Hard Disk Encryptor");
        // Each tells where its own manuals are, and nothing the user does not have.
        EXPECT_NE(texts.contact.find(d.toldOf), std::string::npos);
        EXPECT_EQ(texts.contact.find(d.notToldOf), std::string::npos);
    }
}

// The window says each thing once: no line twice, and the product, the maker, the licence and
// the version each in one line only.
TEST(AboutTextsTest, NothingIsSaidTwice)
{
    for (const auto& d : Distributions) {
        SCOPED_TRACE(d.name);
        const AboutTexts texts = MakeAboutTexts("1.2.3", d.distribution);
        std::vector<std::string> lines = ContactLines(texts);
        lines.insert(lines.end(),
                     {texts.productName, texts.ownership, texts.rights, texts.author, texts.legal});
        for (const char* said : {"Brisel Hard Disk Encryptor", "developers", "MIT", "licen",
                                 "Version", "1.2.3", "Copyright"}) {
            SCOPED_TRACE(said);
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [said](const std::string& line) {
                                        return line.find(said) != std::string::npos;
                                    }),
                      1);
        }
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    }
}

} // namespace
} // namespace morvane
