#include "container/ContainerNames.h"

namespace morvane
{

std::string ContainerName(std::size_t position)
{
    return "brisel" + std::to_string(position + 1) + ".enc";
}

namespace
{

std::string Lower(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

bool IsEncryptedFileName(std::string_view name)
{
    const std::string lower = Lower(name);
    return lower.find("brisel") != std::string::npos && lower.find(".enc") != std::string::npos;
}

bool IsContainerName(std::string_view name)
{
    const std::string lower = Lower(name);
    constexpr std::string_view start = "brisel", end = ".enc";
    if (!lower.starts_with(start) || !lower.ends_with(end))
        return false;
    const std::string_view number =
        std::string_view(lower).substr(start.size(), lower.size() - start.size() - end.size());
    // A list position past 20 digits is beyond any size_t, so beyond any container written.
    return !number.empty() && number.size() <= 20 && number.front() != '0' &&
           number.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace morvane
