#include "common/Numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace morvane {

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
    return std::strtod(number.c_str(), nullptr);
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
