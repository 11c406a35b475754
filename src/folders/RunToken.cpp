#include "folders/RunToken.h"

#include "platform/SecureRandom.h"

#include <algorithm>
#include <array>

namespace morvane
{

namespace
{

// Lowercase only, so that a token has one spelling and is compared byte for byte.
constexpr std::string_view HexDigits = "0123456789abcdef";

} // namespace

std::string NewRunToken()
{
    std::array<unsigned char, RunTokenLength / 2> bytes{};
    platform::FillSecureRandom(bytes.data(), bytes.size());
    std::string token;
    for (const unsigned char byte : bytes) {
        token += HexDigits[byte >> 4];
        token += HexDigits[byte & 0xF];
    }
    return token;
}

bool IsRunToken(std::string_view text)
{
    return text.size() == RunTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return HexDigits.find(c) != std::string_view::npos;
           });
}

} // namespace morvane
