#pragma once

#include "platform/Result.h"

#include <string>

namespace morvane
{

// wipe.dat in the application folder keeps the choice "Wipe Plain Files" between runs: one line,
// "1" (on) or "0" (off).  A missing file, or one that holds anything else, means off.
std::string WipeSettingFile();
bool LoadWipeSetting();
Status SaveWipeSetting(bool wipe);

} // namespace morvane
