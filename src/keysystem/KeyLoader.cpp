/*
 * Turns the key component texts into the key material that a cipher schedule is made from.
 * LoadKeyMaterial reads the numbered records of k2.dat and k3.bin and parses them. It then reads,
 * from the named K1 file, the table of every row that the k2 row order points at.
 * LoadCheckedKeyMaterial runs the component checks and the depth range first, and BuildKeySchedule
 * wraps its result in a schedule. Every refusal is the KeyRefusal of the component at fault,
 * worded for the given direction.
 */
#include "keysystem/KeyLoader.h"

#include "common/Numbers.h"
#include "keysystem/KeyRecords.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"

#include <algorithm>

namespace morvane
{

namespace
{

// Record n of a file of fixed-length records; nothing when n names no whole record.
std::optional<std::string> ReadNumberedRecord(std::string_view path, std::string_view numberText,
                                              std::int64_t recordLength, std::int64_t readLength)
{
    const auto number = WholeNumberOfText(numberText);
    const auto fileLength = platform::FileLength(path);
    // Text that is not a whole number, a number below 1, and a file whose length cannot be read
    // all give nothing.
    if (!number || *number < 1 || !fileLength || *number - 1 > *fileLength / recordLength)
        return std::nullopt;
    // readLength leaves out the CR LF that ends each record, so only the fields are handed on.
    auto record = platform::ReadRecord(path, (*number - 1) * recordLength,
                                       static_cast<std::size_t>(readLength));
    if (!record)
        return std::nullopt;
    return std::move(*record);
}

// The tables of the rows from the K1 file: row r holds record rowOrder[r] (counted from 1).
Status ReadKeyTables(std::string_view key1Path, const std::vector<std::int32_t>& rowOrder,
                     CipherDirection refusalWording, std::vector<KeyMaterial::Table>& tables)
{
    // A row order below 1 would address a record before the first K1 record; it is blamed on Key
    // Component 2, which supplied it.
    if (std::any_of(rowOrder.begin(), rowOrder.end(), [](auto r) { return r < 1; }))
        return KeyRefusal(KeyComponent::Two, refusalWording);
    const auto fileLength = platform::FileLength(key1Path);
    // Only records up to the highest row order are needed, so the file is read once from its start
    // up to that record.
    const std::int64_t lastRecord = *std::max_element(rowOrder.begin(), rowOrder.end());
    if (!fileLength || lastRecord > *fileLength / K1RecordLength())
        return KeyRefusal(KeyComponent::One, refusalWording);

    auto file = platform::File::OpenRead(key1Path);
    if (!file)
        return KeyRefusal(KeyComponent::One, refusalWording);
    std::vector<std::uint8_t> records(static_cast<std::size_t>(lastRecord * K1RecordLength()));
    auto got = file->readFull(records.data(), records.size());
    // A short read refuses Key Component 1, just as a file that is too short does.
    if (!got || *got != records.size())
        return KeyRefusal(KeyComponent::One, refusalWording);

    tables.resize(rowOrder.size());
    for (std::size_t row = 0; row < rowOrder.size(); ++row) {
        // Rows may share a record; row r copies record rowOrder[r], so a row order of 2 takes
        // bytes 256 to 511.
        const auto* record = records.data() + (rowOrder[row] - 1) * K1RecordLength();
        // A byte value seen twice refuses Key Component 1; 256 values with no repeat cover every
        // byte value once.
        std::array<bool, 256> seen{};
        for (int p = 0; p < 256; ++p) {
            if (seen[record[p]])
                return KeyRefusal(KeyComponent::One, refusalWording);
            seen[record[p]] = true;
            tables[row][p] = record[p];
        }
    }
    return {};
}

} // namespace

Result<KeyMaterial> LoadKeyMaterial(const KeyTexts& keys, std::int64_t depth,
                                    CipherDirection refusalWording)
{
    const auto& paths = SystemPaths();
    const auto k2Bytes =
        ReadNumberedRecord(paths.k2Dat, keys.key2, K2RecordLength(depth), 10 * depth);
    // A record whose fields hold anything but digits parses to nothing and refuses Key Component
    // 2, like a missing record.
    const auto k2 = k2Bytes ? ParseK2Record(*k2Bytes, depth) : std::nullopt;
    if (!k2)
        return KeyRefusal(KeyComponent::Two, refusalWording);
    const auto k3Bytes =
        ReadNumberedRecord(paths.k3Bin, keys.key3, K3RecordLength(depth), 12 * depth + 33);
    const auto k3 = k3Bytes ? ParseK3Record(*k3Bytes, depth) : std::nullopt;
    if (!k3)
        return KeyRefusal(KeyComponent::Three, refusalWording);

    KeyMaterial material;
    // The K1 tables are read last, after both records parse, because the row order comes from the
    // k2 record.
    if (Status read =
            ReadKeyTables(Key1FilePath(keys.key1), k2->rowOrder, refusalWording, material.tables);
        !read)
        return read.failure();
    material.startRotation = k2->startRotation;
    material.direction = k3->direction;
    material.firstRun = k3->firstRun;
    material.secondRun = k3->secondRun;
    material.stepCount = k3->stepCount;
    material.shiftInterval = k3->shiftInterval;
    return material;
}

Result<KeyMaterial> LoadCheckedKeyMaterial(const KeyTexts& keys, std::int64_t depth,
                                           CipherDirection direction)
{
    if (Status checked = CheckKeyComponents(keys, direction); !checked)
        return checked.failure();
    // The depth is checked after the texts, so a bad text is reported before a bad depth.
    if (depth < MinSystemDepth || depth > MaxSystemDepth)
        return KeyRefusal(KeyComponent::One, direction);
    return LoadKeyMaterial(keys, depth, direction);
}

Result<KeySchedule> BuildKeySchedule(const KeyTexts& keys, std::int64_t depth,
                                     CipherDirection direction)
{
    auto material = LoadCheckedKeyMaterial(keys, depth, direction);
    if (!material)
        return material.failure();
    return KeySchedule(*material);
}

} // namespace morvane
