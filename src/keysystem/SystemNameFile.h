#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane
{

// sysname.dat: one line, the System's name as typed.  Nothing when the file is missing or empty.
std::optional<std::string> ReadSystemName(std::string_view path);
Status WriteSystemName(std::string_view path, std::string_view name);

// sysdepth.dat: one printed number.  Nothing when the file is missing or holds no line.
std::optional<std::int64_t> ReadSystemDepth(std::string_view path);
Status WriteSystemDepth(std::string_view path, std::int64_t depth);

} // namespace morvane
