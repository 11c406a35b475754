/*
 * Checks the platform layer's keyed hashing against standard test vectors. HMAC-SHA-256 is fed
 * each input whole and then a byte at a time. HKDF-SHA-256 derivation is checked for its output
 * and its length limit, and 32-byte codes are compared byte by byte. Small helpers build the byte
 * inputs and turn results into lowercase hex, which is compared with the expected texts.
 */
#include "platform/KeyedHash.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane::test
{
namespace
{

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    // Each char becomes one byte; no terminator is added.
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Repeated(std::uint8_t byte, std::size_t count)
{
    return std::vector<std::uint8_t>(count, byte);
}

// The bytes run first, first+1, and so on; the cast wraps past 0xff, so Counting(0xfe, 3) gives fe
// ff 00.
std::vector<std::uint8_t> Counting(std::uint8_t first, std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// Writes two lowercase digits per byte, high half first, so 0xb0 becomes "b0", matching the case
// of the expected texts.
std::string Hex(std::span<const std::uint8_t> bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (auto byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The test cases of RFC 4231, fed whole and then a byte at a time.
TEST(KeyedHashTest, HmacSha256GivesTheStandardCodes)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> data;
        const char* code;
    };
    const Case cases[] = {
        {"1", Repeated(0x0b, 20), Bytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", Bytes("Jefe"), Bytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", Repeated(0xaa, 20), Repeated(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"6, a key longer than a block", Repeated(0xaa, 131),
         Bytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto whole = platform::HmacSha256::Start(c.key);
        ASSERT_TRUE(whole.ok()) << whole.failure().text;
        whole->update(c.data);
        // finish can fail, so its result is checked before its bytes are read.
        auto code = whole->finish();
        ASSERT_TRUE(code.ok()) << code.failure().text;
        EXPECT_EQ(Hex(*code), c.code);

        // A second code made with the same key and fed one byte per update must match, so update
        // has to carry its state across calls.
        auto pieces = platform::HmacSha256::Start(c.key);
        ASSERT_TRUE(pieces.ok());
        for (auto byte : c.data)
            pieces->update(&byte, 1);
        auto again = pieces->finish();
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(Hex(*again), c.code);
    }
}

// The test cases of RFC 5869 for SHA-256.
TEST(KeyedHashTest, HkdfSha256GivesTheStandardKeys)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> input, salt, info;
        std::size_t length;
        const char* key;
    };
    const Case cases[] = {
        {"1", Repeated(0x0b, 22), Counting(0x00, 13), Counting(0xf0, 10), 42,
         "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
        {"2, longer inputs and outputs", Counting(0x00, 80), Counting(0x60, 80), Counting(0xb0, 80),
         82,
         "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c59045a99cac7827271cb41c65"
         "e590e09da3275600c2f09b8367793a9aca3db71cc30c58179ec3e87c14c01d5c1f3434f1d87"},
        {"3, no salt and no info",
         Repeated(0x0b, 22),
         {},
         {},
         42,
         "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // length is the number of bytes wanted; case 1 asks for 42 bytes, which is 84 hex digits.
        auto key = platform::HkdfSha256(c.input, c.salt, c.info, c.length);
        ASSERT_TRUE(key.ok()) << key.failure().text;
        EXPECT_EQ(Hex(*key), c.key);
    }
    // Each SHA-256 block gives 32 bytes and at most 255 blocks may be made, so 8160 bytes is the
    // limit and a request for 8161 must fail.
    EXPECT_FALSE(platform::HkdfSha256({}, {}, {}, 255 * 32 + 1).ok());
}

TEST(KeyedHashTest, CodesCompareEqualOnlyWhenEveryByteIs)
{
    platform::Sha256Code one{};
    one.fill(7);
    EXPECT_TRUE(platform::SameCode(one, one));
    // Flipping the top bit of the first byte, a middle byte and the last byte shows that a single
    // differing bit, early or late, makes the codes unequal.
    for (std::size_t at : {0u, 17u, 31u}) {
        platform::Sha256Code other = one;
        other[at] ^= 0x80;
        EXPECT_FALSE(platform::SameCode(one, other)) << at;
    }
}

} // namespace
} // namespace morvane::test
