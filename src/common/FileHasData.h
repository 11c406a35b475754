#pragma once

#include <string_view>

namespace morvane
{

// The presence test of the program's data files: true for a file of at least one byte.  A
// zero-length file is deleted on the way, so it counts as absent from then on.
bool FileHasData(std::string_view path);

} // namespace morvane
