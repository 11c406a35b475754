/*
 * Derives the container check's HMAC key and starts the check. The key material is laid out as
 * bytes, HKDF-SHA-256 draws a 32-byte key from those bytes under the container's salt and a fixed
 * info string, and HMAC-SHA-256 is started with that key. Fresh salts come from the secure random
 * source.
 */
#include "container/ContainerCheck.h"

#include "platform/SecureRandom.h"

#include <string_view>
#include <vector>

namespace morvane
{

namespace
{

// Names the check's version: a later check draws other keys from the same material.
constexpr std::string_view CheckInfo = "Morvane container check 1";

// Writes the value little-endian, low byte first: 0x0102 in 4 bytes becomes 02 01 00 00.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

} // namespace

std::vector<std::uint8_t> CheckKeyInput(const KeyMaterial& material)
{
    std::vector<std::uint8_t> bytes;
    const std::size_t rows = material.tables.size();
    bytes.reserve(rows * (256 + 5 * 4) + 8);
    for (const auto& table : material.tables)
        bytes.insert(bytes.end(), table.begin(), table.end());
    for (std::size_t row = 0; row < rows; ++row) {
        // This order, and each value cut to 32 bits, is part of the key. Changing either changes
        // every key, and existing containers would then fail their check.
        for (const auto* numbers : {&material.startRotation, &material.direction,
                                    &material.firstRun, &material.secondRun, &material.stepCount})
            Put(bytes, static_cast<std::uint32_t>((*numbers)[row]), 4);
    }
    Put(bytes, static_cast<std::uint64_t>(material.shiftInterval), 8);
    return bytes;
}

Result<std::vector<std::uint8_t>> CheckKey(const KeyMaterial& material, const TrailerSalt& salt)
{
    const auto info = reinterpret_cast<const std::uint8_t*>(CheckInfo.data());
    // The info string ties the key to this version of the check, so a later check draws other keys
    // from the same material.
    return platform::HkdfSha256(CheckKeyInput(material), salt, {info, CheckInfo.size()}, 32);
}

Result<ContainerCheck> ContainerCheck::Start(const KeyMaterial& material, const TrailerSalt& salt)
{
    auto key = CheckKey(material, salt);
    if (!key)
        return key.failure();
    auto hash = platform::HmacSha256::Start(*key);
    if (!hash)
        return hash.failure();
    return ContainerCheck(std::move(*hash));
}

TrailerSalt NewTrailerSalt()
{
    TrailerSalt salt;
    platform::FillSecureRandom(salt.data(), salt.size());
    return salt;
}

} // namespace morvane
