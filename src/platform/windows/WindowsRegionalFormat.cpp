#include "platform/RegionalFormat.h"

#include <windows.h>

namespace morvane::platform
{

namespace
{

// One character of the user's regional settings, when it is a single ASCII character.
char LocaleCharacter(LCTYPE type, char otherwise)
{
    wchar_t text[8] = {};
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 8) == 2 && text[0] > 0 &&
        text[0] < 128)
        return static_cast<char>(text[0]);
    return otherwise;
}

} // namespace

NumberFormat RegionalNumberFormat()
{
    NumberFormat format{LocaleCharacter(LOCALE_STHOUSAND, ','),
                        LocaleCharacter(LOCALE_SDECIMAL, '.')};
    // A separator the number texts cannot show (a blank in French) is replaced by a visible one.
    if (format.grouping == ' ' || format.grouping == format.decimal)
        format.grouping = format.decimal == ',' ? '.' : ',';
    return format;
}

} // namespace morvane::platform
