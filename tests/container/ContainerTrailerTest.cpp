/*
 * Tests the container trailer: fixed-size file stamps followed by a tail that holds a marker, a
 * version, a count of files, a salt and a 32-byte check. WholeTrailer builds a trailer from
 * FormatTrailerBody plus a filled check. The tests then read it back, change single bytes, and cut
 * it short. A last test shows that the ContainerCheck code changes with the key material, the salt
 * and the bytes fed to it.
 */
#include "container/ContainerTrailer.h"

#include "container/ContainerCheck.h"

#include <gtest/gtest.h>
#include <numeric>

namespace morvane::test
{
namespace
{

std::vector<std::uint8_t> WholeTrailer(const std::vector<platform::FileStamp>& stamps,
                                       const TrailerSalt& salt, std::uint8_t checkByte = 0x5a)
{
    const std::string body = FormatTrailerBody(stamps, salt);
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    // FormatTrailerBody gives everything except the 32-byte check, which is appended here filled
    // with checkByte. The size assert below shows this makes the whole trailer.
    bytes.insert(bytes.end(), 32, checkByte);
    return bytes;
}

// Each stamp is a time and a permission mode. A recent time, a negative one and all zeros make
// sure sign and zero both round-trip.
const std::vector<platform::FileStamp> SomeStamps = {
    {1'700'000'000'123'456'789, 0700},
    {-86'400'000'000'001, 0400}, // before 1970
    {0, 0},
};

TEST(ContainerTrailerTest, StampsAndTailReadBackAsWritten)
{
    TrailerSalt salt;
    // The salt bytes count up from 1, so a salt that came back shifted or swapped would not
    // compare equal.
    std::iota(salt.begin(), salt.end(), std::uint8_t{1});
    const auto bytes = WholeTrailer(SomeStamps, salt);
    ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), TrailerLength(SomeStamps.size()));

    auto stamps = ReadTrailerStamps(bytes, SomeStamps.size());
    ASSERT_TRUE(stamps.ok()) << stamps.failure().text;
    EXPECT_EQ(*stamps, SomeStamps);
    // The tail is read from the last TrailerTailSize bytes alone, apart from the stamps.
    const auto tail = ReadTrailerTail(std::span(bytes).last(TrailerTailSize));
    ASSERT_TRUE(tail.has_value());
    EXPECT_EQ(tail->count, SomeStamps.size());
    EXPECT_EQ(tail->salt, salt);
    platform::Sha256Code check;
    check.fill(0x5a);
    EXPECT_EQ(tail->check, check);

    // A trailer of no files is its tail alone.
    EXPECT_TRUE(ReadTrailerStamps(WholeTrailer({}, salt), 0).ok());
}

// Each field out of its bounds, at its place in a trailer of the three stamps above.
TEST(ContainerTrailerTest, RefusesWhatIsOutOfBounds)
{
    const TrailerSalt salt{};
    // The stamps come first, TrailerStampSize bytes each, so the tail begins right after the three
    // of them.
    const std::size_t tailAt = SomeStamps.size() * TrailerStampSize;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    };
    // The offsets place the first stamp's fields low byte first: seconds in bytes 0 to 7,
    // nanoseconds from 8, mode from 12, reserved bytes from 14. In the tail, the marker is at 0,
    // the version at 8, reserved bytes at 10 and the count at 12. Setting 4 at the count disagrees
    // with the three stamps.
    const Case cases[] = {
        {"nanoseconds of a whole second", 8 + 3, 0x3c}, // 0x3c5bcd15 > 999,999,999
        {"seconds beyond 2262", 7, 0x10},
        {"a group permission bit", 12, 0040},
        {"a bit above the owner's", 13, 0x02},
        {"the reserved bytes of a stamp", 14, 1},
        {"another marker", tailAt, 'X'},
        {"another version", tailAt + 8, 2},
        {"the tail's reserved bytes", tailAt + 10, 1},
        {"another number of files", tailAt + 12, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = WholeTrailer(SomeStamps, salt);
        bytes[c.at] = c.value;
        EXPECT_FALSE(ReadTrailerStamps(bytes, SomeStamps.size()).ok());
    }
    const auto whole = WholeTrailer(SomeStamps, salt);
    // A trailer shifted by one byte, read with one file too few, or given its first
    // TrailerTailSize bytes instead of its last, is refused in each case.
    EXPECT_FALSE(ReadTrailerStamps(std::span(whole).subspan(1), SomeStamps.size()).ok());
    EXPECT_FALSE(ReadTrailerStamps(whole, SomeStamps.size() - 1).ok());
    EXPECT_FALSE(ReadTrailerTail(std::span(whole).first(TrailerTailSize)).has_value());
}

// Three rows whose every field differs by row, so a single changed entry in any field can show up
// in the check.
KeyMaterial SmallMaterial()
{
    KeyMaterial material;
    for (int row = 0; row < 3; ++row) {
        KeyMaterial::Table table;
        // Each table counts up from row times 7, so no two rows hold the same table.
        std::iota(table.begin(), table.end(), static_cast<std::uint8_t>(row * 7));
        material.tables.push_back(table);
        material.startRotation.push_back(row);
        material.direction.push_back(row % 2);
        material.firstRun.push_back(3 + row);
        material.secondRun.push_back(5 + row);
        material.stepCount.push_back(1 + row);
    }
    material.shiftInterval = 9;
    return material;
}

platform::Sha256Code CheckOf(const KeyMaterial& material, const TrailerSalt& salt,
                             std::string_view text)
{
    // Start ties the check to the material and the salt. update feeds the text, and finish yields
    // the code.
    auto check = ContainerCheck::Start(material, salt);
    EXPECT_TRUE(check.ok());
    check->update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    auto code = check->finish();
    EXPECT_TRUE(code.ok());
    return *code;
}

// The same material, salt and bytes give the same check; any of them changed, another.
TEST(ContainerTrailerTest, CheckDependsOnMaterialSaltAndBytes)
{
    const KeyMaterial material = SmallMaterial();
    const TrailerSalt salt = NewTrailerSalt();
    const auto check = CheckOf(material, salt, " 1#c:\\a\\b.txt# 3#abc");
    EXPECT_EQ(CheckOf(material, salt, " 1#c:\\a\\b.txt# 3#abc"), check);
    EXPECT_NE(CheckOf(material, salt, " 1#c:\\a\\b.txt# 3#abd"), check);
    EXPECT_NE(CheckOf(material, NewTrailerSalt(), " 1#c:\\a\\b.txt# 3#abc"), check);

    // changed copies the material, alters one field and checks the same text with the same salt.
    // The result then differs from check only through that field.
    const auto changed = [&](auto change) {
        KeyMaterial other = material;
        change(other);
        return CheckOf(other, salt, " 1#c:\\a\\b.txt# 3#abc");
    };
    EXPECT_NE(changed([](KeyMaterial& m) { std::swap(m.tables[2][0], m.tables[2][1]); }), check);
    EXPECT_NE(changed([](KeyMaterial& m) { m.stepCount[1] = 4; }), check);
    EXPECT_NE(changed([](KeyMaterial& m) { m.shiftInterval = 10; }), check);
}

} // namespace
} // namespace morvane::test
