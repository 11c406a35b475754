#include "cipher/KeySchedule.h"
#include "container/ContainerCheck.h"
#include "container/ContainerCopy.h"
#include "container/ContainerSplitter.h"
#include "container/ContainerTrailer.h"
#include "container/MergeHeader.h"
#include "keysystem/KeyLoader.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvane::test
{
namespace
{

#ifdef MORVANE_SOURCE_DIR

// The worked example of docs/ARCHITECTURE.md (the block between its "worked example" marks): each
// field by its name, with every blank taken out.  A field starts on a line of its own with its
// name, ended by two blanks when its value follows on that line; indented lines go on with it.
std::map<std::string, std::string> DocumentedExample()
{
    std::ifstream doc(std::string(MORVANE_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
    std::map<std::string, std::string> fields;
    bool inside = false;
    std::string name;
    for (std::string line; std::getline(doc, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "<!-- worked example: begin -->")
            inside = true;
        else if (line == "<!-- worked example: end -->")
            break;
        if (!inside || line.empty() || line.starts_with("<!--") || line.starts_with("```"))
            continue;
        std::string value = line;
        if (line.front() != ' ') {
            const auto end = line.find("  ");
            name = line.substr(0, end);
            value = end == std::string::npos ? std::string() : line.substr(end);
        }
        std::erase(value, ' ');
        fields[name] += value;
    }
    return fields;
}

std::string Hex(const std::uint8_t* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

template <class Sequence> std::string Hex(const Sequence& bytes)
{
    return Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Bytes(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// The example's two files, as the document states them: stored name, bytes, modification time in
// nanoseconds since 1970 and owner bits.
struct ExampleFile {
    const char* name;
    const char* bytes;
    platform::FileStamp stamp;
};
const ExampleFile ExampleFiles[] = {
    {"a.txt", "hi", {1'000'000'000'250'000'000, 0600}},
    {"b", "", {-500'000'000, 0400}},
};

// The document's worked example against the code: the System it describes, loaded as every run
// loads one, and the bytes it says each step makes from it.
class StoredFormatExample : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        m_example = DocumentedExample();
        for (const char* name : {"k2.dat record 1", "k3.bin record 1", "salt", "check key input",
                                 "check key", "deciphered container", "enciphered container"})
            ASSERT_FALSE(m_example[name].empty()) << "the example has no " << name;

        WriteDepth(3);
        // K101.bin: four records, record n holding (p x (2n + 1) + n) mod 256 at position p.
        std::vector<K1Table> records(4);
        for (int n = 1; n <= 4; ++n) {
            for (int p = 0; p < 256; ++p)
                records[n - 1][p] = static_cast<std::uint8_t>((p * (2 * n + 1) + n) % 256);
        }
        WriteK1File(1, records);
        ASSERT_TRUE(
            platform::WriteWholeFile(SystemPaths().k2Dat, m_example["k2.dat record 1"] + "\r\n")
                .ok());
        ASSERT_TRUE(
            platform::WriteWholeFile(SystemPaths().k3Bin, m_example["k3.bin record 1"] + "\r\n")
                .ok());
        auto material = LoadCheckedKeyMaterial({"1", "1", "1"}, 3, CipherDirection::Encipher);
        ASSERT_TRUE(material.ok()) << material.failure().text;
        m_material = *material;

        const std::string salt = Bytes(m_example["salt"]);
        ASSERT_EQ(salt.size(), m_salt.size());
        std::copy(salt.begin(), salt.end(), m_salt.begin());
    }

    std::map<std::string, std::string> m_example;
    KeyMaterial m_material;
    TrailerSalt m_salt{};
};

TEST_F(StoredFormatExample, CheckKeyIsDrawnFromTheDocumentedInput)
{
    EXPECT_EQ(Hex(CheckKeyInput(m_material)), m_example["check key input"]);
    const auto key = CheckKey(m_material, m_salt);
    ASSERT_TRUE(key.ok()) << key.failure().text;
    EXPECT_EQ(Hex(*key), m_example["check key"]);
}

// The container of the example's files as an encryption lays it out (header, bytes, trailer and
// check), and as the cipher turns the document's deciphered bytes.
TEST_F(StoredFormatExample, ContainerIsMadeAsDocumented)
{
    std::vector<std::string> names;
    std::vector<std::int64_t> sizes;
    std::vector<platform::FileStamp> stamps;
    std::string data;
    for (const auto& file : ExampleFiles) {
        names.push_back(std::string("c:\\d\\") + file.name);
        sizes.push_back(static_cast<std::int64_t>(std::string(file.bytes).size()));
        stamps.push_back(file.stamp);
        data += file.bytes;
    }
    std::string plain = FormatMergeHeader(names, sizes) + data + FormatTrailerBody(stamps, m_salt);
    auto check = ContainerCheck::Start(m_material, m_salt);
    ASSERT_TRUE(check.ok()) << check.failure().text;
    check->update(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
    const auto code = check->finish();
    ASSERT_TRUE(code.ok()) << code.failure().text;
    plain.append(code->begin(), code->end());
    EXPECT_EQ(Hex(plain), m_example["deciphered container"]);

    std::string bytes = Bytes(m_example["deciphered container"]);
    KeySchedule schedule(m_material);
    schedule.encipher(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(Hex(bytes), m_example["enciphered container"]);
}

// The document's enciphered container, split as a decryption splits one: its trailer read ahead
// and checked, and each file given its bytes, time and owner bits.
TEST_F(StoredFormatExample, DocumentedContainerSplitsIntoItsFiles)
{
    writeHost(host("c:\\d") + "/brisel1.enc", Bytes(m_example["enciphered container"]));
    auto opened = platform::OpenFolder::Open("c:\\d\\");
    ASSERT_TRUE(opened.ok()) << opened.failure().text;
    const auto folder = std::make_shared<const platform::OpenFolder>(std::move(*opened));
    auto copy = ContainerCopy::Open(*folder, "brisel1.enc");
    ASSERT_TRUE(copy.ok()) << copy.failure().text;

    const ProgressObserver observer{};
    ContainerSplitter splitter(copy->length(), observer, folder);
    const Status read = copy->readInto(splitter, m_material, observer);
    ASSERT_TRUE(read.ok()) << read.failure().text;
    EXPECT_TRUE(copy->trailerRead());
    EXPECT_TRUE(splitter.checked());
    ASSERT_TRUE(splitter.commit().ok());

    for (const auto& file : ExampleFiles) {
        SCOPED_TRACE(file.name);
        const std::string path = std::string("c:\\d\\") + file.name;
        EXPECT_EQ(readHost(host(path)), file.bytes);
        auto in = platform::File::OpenRead(path);
        ASSERT_TRUE(in.ok()) << in.failure().text;
        const auto stamp = in->stamp();
        ASSERT_TRUE(stamp.ok()) << stamp.failure().text;
        EXPECT_EQ(stamp->modifiedNs, file.stamp.modifiedNs);
        EXPECT_EQ(stamp->ownerMode, file.stamp.ownerMode);
    }
}

#endif

} // namespace
} // namespace morvane::test
