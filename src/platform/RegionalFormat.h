#pragma once

namespace morvane::platform
{

// The characters that group digits in threes and mark decimals in the user's regional settings
// (see the backend's header): ',' and '.' for English, '.' and ',' for German.
struct NumberFormat {
    char grouping = ',';
    char decimal = '.';
};

NumberFormat RegionalNumberFormat();

} // namespace morvane::platform
