#pragma once

#include <string>
#include <string_view>

namespace morvane
{

// A folder path with a backslash at its end (added only when missing).
std::string WithTrailingBackslash(std::string_view folder);

// A folder path without trailing backslashes, as the list holds folders; a drive's root keeps its
// own ("c:\").
std::string WithoutTrailingBackslash(std::string_view folder);

// A file name appended to a folder path.
std::string JoinPath(std::string_view folder, std::string_view name);

// Whether a drive path is `folder` or lies inside it, as the host compares names, through links.
// A path that reaches no host folder is inside nothing.
bool IsSameOrInside(std::string_view path, std::string_view folder);

} // namespace morvane
