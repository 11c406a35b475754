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

// Against the System's counts, Key Components 2 and 3 must name records it holds; the refusal
// keeps the check's own sentence first and gives the range after it.  Key Component 1 is checked
// first and has no range, since it may be a path.
TEST_F(KeyComponentsTest, KeysAreCheckedAgainstTheSystemsRecords)
{
    writeHost(host("c:\\brisel\\hard\\system") + "/K101.bin", "k");
    const KeyRecordCounts records{240, 7};
    const struct {
        KeyTexts keys;
        CipherDirection direction;
        const char* refusal; // nullptr: accepted
    } cases[] = {
        {{"1", "240", "7"}, CipherDirection::Encipher, nullptr},
        {{"1", "1", "1"}, CipherDirection::Decipher, nullptr},
        {{"1", "241", "1"},
         CipherDirection::Encipher,
         "Key Component 2 is Invalid.  It must be a number from 1 to 240."},
        {{"1", "0", "1"},
         CipherDirection::Decipher,
         "Key Component 2 is Missing.  It must be a number from 1 to 240."},
        {{"1", "-3", "1"},
         CipherDirection::Encipher,
         "Key Component 2 is Invalid.  It must be a number from 1 to 240."},
        {{"1", "1", "8"},
         CipherDirection::Encipher,
         "Key Component 3 is Invalid.  It must be a number from 1 to 7."},
        {{"1", "1", ""},
         CipherDirection::Decipher,
         "Key Component 3 is Missing.  It must be a number from 1 to 7."},
        {{"2", "999", ""},
         CipherDirection::Encipher,
         "Key Component 1 File is Missing or Invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.key1 + "/" + c.keys.key2 + "/" + c.keys.key3);
        const Status checked = CheckKeysAgainstSystem(c.keys, records, c.direction);
        ASSERT_EQ(checked.ok(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(checked.failure().text, c.refusal);
        }
    }
    // A System without records gives no range to name.
    const Status none = CheckKeysAgainstSystem({"1", "1", "1"}, {0, 0}, CipherDirection::Encipher);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().text, "Key Component 2 is Invalid.");
}

} // namespace
} // namespace morvane::test
