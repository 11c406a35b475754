#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// The marks an entry of the Selected Folders list may carry after its folder path.
inline constexpr std::string_view EncryptedMark = " (encrypted)";
inline constexpr std::string_view DecryptedMark = " (decrypted)";

// An entry's folder path: the entry less a trailing state mark.
std::string EntryFolder(std::string_view entry);

// An entry with its state mark replaced: the other mark goes, this one is added once.
std::string MarkEntry(const std::string& entry, bool encrypted);

// The place of the first entry whose folder is `folder`, whatever marks it carries and however
// either is spelled (platform::NameOneFolder: "c:\data" and "C:\Data\" are one folder where
// the disk holds one such folder); nothing when no entry is.
std::optional<std::size_t> FindEntry(const std::vector<std::string>& entries,
                                     std::string_view folder);

} // namespace morvane
