/*
 * Checks the fixed-width text layout of K2 and K3 key records: the expected lengths by depth, the
 * exact bytes formatted from small records, a format-then-parse round trip at depths up to 65535,
 * and the parser's refusal of wrong lengths, wrong depths and non-digit bytes. The parser takes
 * the record body without its trailing "\r\n", so every test strips that with Body before parsing.
 * A K3 record holds 30 reserved bytes after its four groups, and the parser must pass over them
 * without reading them.
 */
#include "keysystem/KeyRecords.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

// Records whose every field differs from its neighbours, so that a field read from the wrong
// place shows.
K2Record MakeK2(std::int32_t depth)
{
    // Depth 3 gives rowOrder {1, 2, 3} and startRotation {0, 14, 0}; rowOrder stays in 1..depth
    // and startRotation in 0..100, so each value fits the five digits of a K2 field.
    K2Record record;
    for (std::int32_t k = 0; k < depth; ++k) {
        record.rowOrder.push_back((k * 7) % depth + 1);
        record.startRotation.push_back(k % 2 == 0 ? 0 : (k * 13) % 100 + 1);
    }
    return record;
}

K3Record MakeK3(std::int32_t depth)
{
    // Every value fits three digits: direction is 0 or 1, firstRun, secondRun and stepCount run
    // from 1 to 50, and shiftInterval is 10 + depth % 51, from 10 to 60, so depth 3 gives 13.
    K3Record record;
    for (std::int32_t k = 0; k < depth; ++k) {
        record.direction.push_back(k % 3 == 0 ? 1 : 0);
        record.firstRun.push_back(k % 50 + 1);
        record.secondRun.push_back((k * 11) % 50 + 1);
        record.stepCount.push_back((k * 17) % 50 + 1);
    }
    record.shiftInterval = 10 + depth % 51;
    return record;
}

void ExpectSame(const K2Record& a, const K2Record& b)
{
    EXPECT_EQ(a.rowOrder, b.rowOrder);
    EXPECT_EQ(a.startRotation, b.startRotation);
}

void ExpectSame(const K3Record& a, const K3Record& b)
{
    EXPECT_EQ(a.direction, b.direction);
    EXPECT_EQ(a.firstRun, b.firstRun);
    EXPECT_EQ(a.secondRun, b.secondRun);
    EXPECT_EQ(a.stepCount, b.stepCount);
    EXPECT_EQ(a.shiftInterval, b.shiftInterval);
}

// The bytes that are read: the record less its line end.
std::string Body(const std::string& record)
{
    // Assumes the record ends with its two-byte "\r\n".
    return record.substr(0, record.size() - 2);
}

TEST(KeyRecordLengthTest, LengthsByDepth)
{
    const struct {
        std::int64_t depth, k2, k3;
    } cases[] = {{3, 32, 71}, {20, 202, 275}, {32767, 327672, 393239}, {65535, 655352, 786455}};
    for (const auto& [depth, k2, k3] : cases) {
        SCOPED_TRACE(depth);
        EXPECT_EQ(K2RecordLength(depth), k2);
        EXPECT_EQ(K3RecordLength(depth), k3);
    }
    EXPECT_EQ(K1RecordLength(), 256);
}

TEST(FormatK2RecordTest, RowOrdersThenStartRotationsFiveDigitsEach)
{
    const K2Record record{{3, 1, 2}, {0, 7, 100}};
    EXPECT_EQ(FormatK2Record(record), "00003"
                                      "00001"
                                      "00002"
                                      "00000"
                                      "00007"
                                      "00100"
                                      "\r\n");
    // The largest depth, 65535, fills all five digits, and no separator stands between fields.
    const K2Record wide{{65535, 1, 32767}, {0, 0, 99}};
    EXPECT_EQ(FormatK2Record(wide), "655350000132767000000000000099\r\n");
}

TEST(FormatK3RecordTest, FourGroupsReservedZerosShiftIntervalLast)
{
    K3Record record;
    record.direction = {0, 1, 1};
    record.firstRun = {1, 5, 25};
    record.secondRun = {50, 2, 3};
    record.stepCount = {10, 1, 7};
    record.shiftInterval = 60;
    const std::string bytes = FormatK3Record(record);
    // Direction, firstRun, secondRun and stepCount follow one another, each as a group of depth
    // three-digit fields, before the reserved zeros.
    EXPECT_EQ(bytes, "000001001"
                     "001005025"
                     "050002003"
                     "010001007"
                     "000000000000000000000000000000"
                     "060"
                     "\r\n");
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), K3RecordLength(3));
}

TEST(KeyRecordsTest, FormattedRecordsParseBack)
{
    // The depths include 65535, the largest, whose row orders use all five digits.
    for (std::int32_t depth : {3, 4, 20, 101, 32767, 65535}) {
        SCOPED_TRACE(depth);
        const K2Record k2 = MakeK2(depth);
        const std::string k2Bytes = FormatK2Record(k2);
        // A record of the wrong size would only show up as a refused parse below, so the test
        // stops here to name the real cause.
        ASSERT_EQ(static_cast<std::int64_t>(k2Bytes.size()), K2RecordLength(depth));
        EXPECT_EQ(k2Bytes.substr(k2Bytes.size() - 2), "\r\n");
        const auto k2Back = ParseK2Record(Body(k2Bytes), depth);
        ASSERT_TRUE(k2Back.has_value());
        ExpectSame(*k2Back, k2);

        const K3Record k3 = MakeK3(depth);
        const std::string k3Bytes = FormatK3Record(k3);
        ASSERT_EQ(static_cast<std::int64_t>(k3Bytes.size()), K3RecordLength(depth));
        EXPECT_EQ(k3Bytes.substr(k3Bytes.size() - 2), "\r\n");
        const auto k3Back = ParseK3Record(Body(k3Bytes), depth);
        ASSERT_TRUE(k3Back.has_value());
        ExpectSame(*k3Back, k3);
    }
}

TEST(KeyRecordsTest, WrongLengthsAreRefused)
{
    const std::int64_t depth = 20;
    const std::string k2 = FormatK2Record(MakeK2(depth));
    const std::string k3 = FormatK3Record(MakeK3(depth));
    // Each length is off: empty, one byte short, one byte long, and the full record still carrying
    // its "\r\n", which makes it two bytes too long.
    const std::string k2Lengths[] = {"", Body(k2).substr(1), Body(k2) + "0", k2};
    for (const auto& bytes : k2Lengths) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(ParseK2Record(bytes, depth).has_value());
    }
    const std::string k3Lengths[] = {"", Body(k3).substr(1), Body(k3) + "0", k3};
    for (const auto& bytes : k3Lengths) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(ParseK3Record(bytes, depth).has_value());
    }
    // A record of another depth.
    EXPECT_FALSE(ParseK2Record(Body(FormatK2Record(MakeK2(3))), 4).has_value());
    EXPECT_FALSE(ParseK3Record(Body(FormatK3Record(MakeK3(4))), 3).has_value());
    // Depth 0 is refused even when the input has the length its formula gives: 10 x 0 = 0 bytes
    // for K2, and 12 x 0 + 33 = 33 zeros for K3 on the next line.
    EXPECT_FALSE(ParseK2Record("", 0).has_value());
    EXPECT_FALSE(ParseK3Record(std::string(33, '0'), 0).has_value());
}

TEST(KeyRecordsTest, NonDigitInAReadFieldIsRefused)
{
    const std::int32_t depth = 3;
    const std::string k2 = Body(FormatK2Record(MakeK2(depth)));
    const std::size_t reserved = 12 * depth; // the ten reserved fields start here
    const std::string k3 = Body(FormatK3Record(MakeK3(depth)));
    // In ASCII, '/' sits just below '0' and ':' just above '9', so a check looser than the digit
    // range would let them through.
    for (char bad : {' ', '-', '+', 'a', '/', ':', '\0'}) {
        SCOPED_TRACE(static_cast<int>(bad));
        for (std::size_t i = 0; i < k2.size(); ++i) {
            std::string bytes = k2;
            bytes[i] = bad;
            EXPECT_FALSE(ParseK2Record(bytes, depth).has_value()) << "position " << i;
        }
        for (std::size_t i = 0; i < k3.size(); ++i) {
            // At depth 3, offsets 36 to 65 are the reserved fields, which the next test shows are
            // never read, so a bad byte there is allowed.
            if (i >= reserved && i < reserved + 30)
                continue; // reserved
            std::string bytes = k3;
            bytes[i] = bad;
            EXPECT_FALSE(ParseK3Record(bytes, depth).has_value()) << "position " << i;
        }
    }
}

TEST(KeyRecordsTest, ReservedFieldsAreNotRead)
{
    const std::int64_t depth = 3;
    const K3Record record = MakeK3(depth);
    const std::string bytes = Body(FormatK3Record(record));
    const std::string reserved[] = {
        std::string(30, '9'),
        "001002003004005006007008009010",
        std::string(30, ' '),
        "abc,def\r\nxyz-+/:" + std::string(14, '\0'),
    };
    for (const auto& fields : reserved) {
        SCOPED_TRACE(testing::PrintToString(fields));
        ASSERT_EQ(fields.size(), 30u);
        std::string changed = bytes;
        // Overwrites the 30 reserved bytes, which start after the 12 x depth bytes of the four
        // groups, with nines, digits, blanks, a line end and NUL bytes; every variant must parse
        // to the same record.
        changed.replace(12 * depth, 30, fields);
        const auto parsed = ParseK3Record(changed, depth);
        ASSERT_TRUE(parsed.has_value());
        ExpectSame(*parsed, record);
    }
}

TEST(KeyRecordsTest, FieldsAreReadAsTheirDecimalValues)
{
    // Hand-written records, not made by the formatter: zero padding and the largest values.
    const auto k2 = ParseK2Record("00003"
                                  "00001"
                                  "00002"
                                  "00000"
                                  "00007"
                                  "00100",
                                  3);
    ASSERT_TRUE(k2.has_value());
    EXPECT_EQ(k2->rowOrder, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(k2->startRotation, (std::vector<std::int32_t>{0, 7, 100}));
    // Leading zeros are read as decimal: "00010" gives 10 and "01000" gives 1000.
    const auto k2Wide = ParseK2Record("65535"
                                      "99999"
                                      "00010"
                                      "12345"
                                      "00000"
                                      "01000",
                                      3);
    ASSERT_TRUE(k2Wide.has_value());
    // The parser checks only for digits, not for ranges the formatter keeps: a row order of 99999,
    // far above depth 3, is accepted.
    EXPECT_EQ(k2Wide->rowOrder, (std::vector<std::int32_t>{65535, 99999, 10}));
    EXPECT_EQ(k2Wide->startRotation, (std::vector<std::int32_t>{12345, 0, 1000}));

    const auto k3 = ParseK3Record("000001002"
                                  "005010025"
                                  "050001999"
                                  "010100007"
                                  "000000000000000000000000000000"
                                  "045",
                                  3);
    ASSERT_TRUE(k3.has_value());
    // A direction of 2, a secondRun of 999 and a stepCount of 100 also parse, although MakeK3
    // never produces them.
    EXPECT_EQ(k3->direction, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(k3->firstRun, (std::vector<std::int32_t>{5, 10, 25}));
    EXPECT_EQ(k3->secondRun, (std::vector<std::int32_t>{50, 1, 999}));
    EXPECT_EQ(k3->stepCount, (std::vector<std::int32_t>{10, 100, 7}));
    EXPECT_EQ(k3->shiftInterval, 45);
}

} // namespace
} // namespace morvane
