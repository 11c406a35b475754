#include "keysystem/KeyComponents.h"

#include "common/FixedFolders.h"
#include "support/TempPrefix.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

class KeyComponentsTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }
};

// Key Component 1 may be a typed path, which is read wherever it points; only an empty key file
// of the System's own folder is deleted by the presence test, never a file elsewhere.
TEST_F(KeyComponentsTest, OnlyTheSystemsOwnEmptyKeyFilesAreDeleted)
{
    const struct {
        const char* key1;
        const char* file; // written as a host file under the prefix's drive c:
        const char* bytes;
        bool accepted;
        bool kept;
    } cases[] = {
        {"d:\\pkg\\__init__.py", nullptr, "", false, true},
        {"c:\\pkg\\__init__.py", "pkg/__init__.py", "", false, true},
        {"c:\\keys\\mykey.bin", "keys/mykey.bin", "k", true, true},
        {"c:\\brisel\\hard\\system\\K107.bin", "brisel/hard/system/K107.bin", "", false, false},
        {"7", "brisel/hard/system/K107.bin", "", false, false},
        {"7", "brisel/hard/system/K107.bin", "k", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key1);
        const std::string file = c.file ? host("c:\\") + "/" + c.file : std::string();
        if (c.file)
            writeHost(file, c.bytes);
        const Status checked = CheckKeyComponents({c.key1, "1", "1"}, CipherDirection::Encipher);
        EXPECT_EQ(checked.ok(), c.accepted);
        if (!checked.ok()) {
            EXPECT_EQ(checked.failure().title, "No Key 1");
        }
        if (c.file) {
            EXPECT_EQ(std::filesystem::exists(file), c.kept);
        }
    }
}

} // namespace
} // namespace morvane::test
