#include "common/Numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

namespace morvane
{

std::string PrintedNumber(std::int64_t value)
{
    std::string digits = std::to_string(value);
    if (value < 0)
        return digits + " \r\n"; // the minus sign stands in the sign's place
    return " " + digits + " \r\n";
}

double NumberOfText(std::string_view text)
{
    std::string number;
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        if ((c == '-' || c == '+') && number.empty()) {
            number += c;
        } else if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    // from_chars reads the point as the decimal point whatever the process's locale (strtod
    // would follow the desktop's locale once the windows set it, and read "2.5" as 2 there).
    const char* first = number.data();
    if (*first == '+')
        ++first; // from_chars takes a minus sign but no plus sign
    double value = 0.0;
    if (std::from_chars(first, number.data() + number.size(), value).ec == std::errc())
        return value;
    // Out of range: too large when the whole part has a digit other than 0, else too small.
    const std::string_view whole = std::string_view(number).substr(0, number.find('.'));
    if (whole.find_first_of("123456789") == std::string_view::npos)
        return 0.0;
    return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
}

std::int64_t RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit)
        return std::numeric_limits<std::int64_t>::min();
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return static_cast<std::int64_t>(rounded);
}

std::optional<std::int64_t> WholeNumberOfText(std::string_view text)
{
    const double value = NumberOfText(text);
    if (value != std::floor(value) || std::fabs(value) > 9.0e15)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

std::string_view FirstField(std::string_view line)
{
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start);
    return line.substr(0, line.find(','));
}

std::int64_t NumberOfFirstField(std::string_view line)
{
    return RoundHalfEven(NumberOfText(FirstField(line)));
}

} // namespace morvane
