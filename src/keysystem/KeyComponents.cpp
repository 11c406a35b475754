#include "keysystem/KeyComponents.h"

#include "common/FileHasData.h"
#include "common/FixedFolders.h"
#include "common/Numbers.h"
#include "platform/FileOps.h"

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

Status CheckKeyComponents(const KeyTexts& keys, CipherDirection direction)
{
    // A typed path may name any file: it is read, but only the System's own empty key files are
    // ever deleted.
    const std::string key1Path = Key1FilePath(keys.key1);
    const bool inSystemFolder =
        platform::SameFolder(platform::FolderOfPath(key1Path), SystemFolder);
    const bool key1Present =
        inSystemFolder ? FileHasData(key1Path) : platform::FileLength(key1Path).value_or(0) > 0;
    if (!key1Present)
        return KeyRefusal(KeyComponent::One, direction);
    if (NumberOfText(keys.key2) == 0)
        return KeyRefusal(KeyComponent::Two, direction);
    const bool key3Refused =
        direction == CipherDirection::Encipher ? keys.key3.empty() : NumberOfText(keys.key3) == 0;
    if (key3Refused)
        return KeyRefusal(KeyComponent::Three, direction);
    return {};
}

} // namespace morvane
