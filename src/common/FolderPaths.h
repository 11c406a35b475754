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

// A folder path with a backslash at its end (added only when missing).
std::string WithTrailingBackslash(std::string_view folder);

// A file name appended to a folder path.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace morvane
