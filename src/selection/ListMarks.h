#pragma once

#include <string>
#include <string_view>

namespace morvane
{

// The marks an entry of the Selected Folders list may carry after its folder path.
inline constexpr std::string_view EncryptedMark = " (encrypted)";
inline constexpr std::string_view DecryptedMark = " (decrypted)";

// An entry's folder path: the entry less a trailing state mark.
std::string EntryFolder(std::string_view entry);

// An entry with its state mark replaced: the other mark goes, this one is added once.
std::string MarkEntry(const std::string& entry, bool encrypted);

} // namespace morvane
