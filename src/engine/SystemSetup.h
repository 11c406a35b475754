#pragma once

#include <string>

namespace morvane
{

// Fixes the paths of the System files and builds the byte alphabet; run once at start-up, before
// the System is shown.
void InitSystemPaths();

// The 256 characters of the codes 0 to 255 in ascending order: a byte stands at the position of
// its own value.
const std::string& ByteAlphabet();

} // namespace morvane
