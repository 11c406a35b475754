#include "platform/RegionalFormat.h"

#include <locale>
#include <stdexcept>

namespace morvane::platform
{

NumberFormat RegionalNumberFormat()
{
    try {
        // The environment's locale, not the process's: a toolkit may have set that to its own.
        const std::locale user("");
        const auto& punctuation = std::use_facet<std::numpunct<char>>(user);
        NumberFormat format{punctuation.thousands_sep(), punctuation.decimal_point()};
        // Locales that group with nothing (the "C" locale) still get a visible separator.
        if (format.grouping == '\0' || format.grouping == format.decimal)
            format.grouping = format.decimal == ',' ? '.' : ',';
        return format;
    } catch (const std::runtime_error&) {
        return {}; // a locale named in the environment but not installed
    }
}

} // namespace morvane::platform
