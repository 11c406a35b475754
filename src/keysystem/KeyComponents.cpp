#include "keysystem/KeyComponents.h"

#include "common/FileHasData.h"
#include "common/FixedFolders.h"
#include "common/Numbers.h"
#include "platform/FileOps.h"

#include <optional>

namespace morvane
{

Failure KeyRefusal(KeyComponent component, CipherDirection refusalWording)
{
    const bool encrypt = refusalWording == CipherDirection::Encipher;
    switch (component) {
    case KeyComponent::One:
        return encrypt ? Failure{"Key Component 1 File is Missing or Invalid.", "No Key 1"}
                       : Failure{"Key Component 1 is Missing or Invalid.", "No Key 1 File"};
    case KeyComponent::Two:
        return encrypt ? Failure{"Key Component 2 is Invalid.", "No Key 2"}
                       : Failure{"Key Component 2 is Missing.", "No Key 2 File"};
    case KeyComponent::Three:
        break;
    }
    return encrypt ? Failure{"Key Component 3 is Invalid", "No Key 3"}
                   : Failure{"Key Component 3 is Missing.", "No Key 3 File"};
}

std::string Key1FilePath(std::string_view text)
{
    if (text.find('.') != std::string_view::npos)
        return std::string(text);
    const char* stem = NumberOfText(text) < 10 ? "K10" : "K1";
    return std::string(SystemFolder) + stem + std::string(text) + ".bin";
}

namespace
{

bool NamesRecord(std::string_view text, std::int64_t records)
{
    const auto number = WholeNumberOfText(text);
    return number && *number >= 1 && *number <= records;
}

// The first component refused, in the order of the checks; with the System's counts, a Key
// Component 2 or 3 must also name one of its records.
std::optional<KeyComponent> FirstRefused(const KeyTexts& keys, CipherDirection direction,
                                         const KeyRecordCounts* records)
{
    // A typed path may name any file: it is read, but only the System's own empty key files are
    // ever deleted.
    const std::string key1Path = Key1FilePath(keys.key1);
    const bool inSystemFolder =
        platform::SameFolder(platform::FolderOfPath(key1Path), SystemFolder);
    const bool key1Present =
        inSystemFolder ? FileHasData(key1Path) : platform::FileLength(key1Path).value_or(0) > 0;
    if (!key1Present)
        return KeyComponent::One;
    if (NumberOfText(keys.key2) == 0 || (records && !NamesRecord(keys.key2, records->key2)))
        return KeyComponent::Two;
    const bool key3Refused =
        direction == CipherDirection::Encipher ? keys.key3.empty() : NumberOfText(keys.key3) == 0;
    if (key3Refused || (records && !NamesRecord(keys.key3, records->key3)))
        return KeyComponent::Three;
    return std::nullopt;
}

} // namespace

Status CheckKeyComponents(const KeyTexts& keys, CipherDirection direction)
{
    if (const auto refused = FirstRefused(keys, direction, nullptr))
        return KeyRefusal(*refused, direction);
    return {};
}

Status CheckKeysAgainstSystem(const KeyTexts& keys, const KeyRecordCounts& records,
                              CipherDirection direction)
{
    const auto refused = FirstRefused(keys, direction, &records);
    if (!refused)
        return {};
    Failure refusal = KeyRefusal(*refused, direction);
    // Key Component 1 may be a typed path as well as a listed number: it has no range to give.
    const std::int64_t count = *refused == KeyComponent::Two     ? records.key2
                               : *refused == KeyComponent::Three ? records.key3
                                                                 : 0;
    // The refusal's own sentence stays as it is; the range follows as a sentence of its own.
    if (count > 0)
        refusal.text += std::string(refusal.text.ends_with('.') ? "  " : ".  ") +
                        "It must be a number from 1 to " + std::to_string(count) + ".";
    return refusal;
}

} // namespace morvane
