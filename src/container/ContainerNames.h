#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane
{

// The encrypted container of the folder at list position `position` (counted from 0):
// "brisel" + (position + 1) + ".enc".
std::string ContainerName(std::size_t position);

// Whether a name is one that ContainerName gives: "brisel", a number from 1 without leading
// zeros, ".enc".  `ignoringCase`: in any mix of letter case, as a file system that folds case
// would take it for one.
bool IsContainerName(std::string_view name, bool ignoringCase = false);

} // namespace morvane
