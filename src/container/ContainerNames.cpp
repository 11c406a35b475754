#include "container/ContainerNames.h"

namespace morvane
{

std::string ContainerName(std::size_t position)
{
    return "brisel" + std::to_string(position + 1) + ".enc";
}

bool IsEncryptedFileName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower.find("brisel") != std::string::npos && lower.find(".enc") != std::string::npos;
}

} // namespace morvane
