/*
 * Makes and recognizes the names of encrypted containers, which are numbered by list position from
 * 1.
 */
#include "container/ContainerNames.h"

#include <algorithm>

namespace morvane
{

std::string ContainerName(std::size_t position)
{
    // Position 0 gives "brisel1.enc".
    return "brisel" + std::to_string(position + 1) + ".enc";
}

bool IsContainerName(std::string_view name, bool ignoringCase)
{
    constexpr std::string_view head = "brisel";
    constexpr std::string_view tail = ".enc";
    // More digits than any list could number its entries with.
    constexpr std::size_t maxDigits = 9;
    // At least one digit is required, so "brisel.enc" is rejected; this also makes number.front()
    // below valid.
    if (name.size() <= head.size() + tail.size())
        return false;
    const auto same = [ignoringCase](std::string_view part, std::string_view wanted) {
        return std::equal(part.begin(), part.end(), wanted.begin(), wanted.end(),
                          [ignoringCase](char a, char b) {
                              // Only the name's letters are folded (ASCII A to Z), since the
                              // wanted parts are already lower case.
                              if (ignoringCase && a >= 'A' && a <= 'Z')
                                  a = static_cast<char>(a - 'A' + 'a');
                              return a == b;
                          });
    };
    const std::string_view number =
        name.substr(head.size(), name.size() - head.size() - tail.size());
    // A leading zero is refused, so "brisel01.enc" is not taken for "brisel1.enc".
    return same(name.substr(0, head.size()), head) &&
           same(name.substr(name.size() - tail.size()), tail) && number.size() <= maxDigits &&
           number.front() != '0' &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace morvane
