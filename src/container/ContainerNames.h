#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane
{

// The encrypted container of the folder at list position `position` (counted from 0):
// "brisel" + (position + 1) + ".enc".
std::string ContainerName(std::size_t position);

// A file counts as an encrypted container when its name, in lower case, holds both "brisel" and
// ".enc".
bool IsEncryptedFileName(std::string_view name);

// Whether a name is one that ContainerName gives: "brisel", a whole number from 1 without leading
// zeros, ".enc", in any letter case (a file system that folds case may show it so).
bool IsContainerName(std::string_view name);

} // namespace morvane
