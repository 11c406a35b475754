/*
 * Reads and writes the one-line name and depth files; both reads take the first line of a file
 * read whole, at most 64 KiB of it.
 */
#include "keysystem/SystemNameFile.h"

#include "common/Numbers.h"
#include "common/TextLines.h"
#include "platform/FileOps.h"

namespace morvane
{

namespace
{

std::optional<std::string> FirstLine(std::string_view path)
{
    auto text = platform::ReadWholeFile(path, 64 << 10); // one short line
    if (!text || text->empty())
        return std::nullopt;
    auto lines = TextLines(*text);
    // A file with data but no line gives an empty string rather than nothing, so the name still
    // counts as present.
    return lines.empty() ? std::string() : lines.front();
}

} // namespace

std::optional<std::string> ReadSystemName(std::string_view path)
{
    return FirstLine(path);
}

Status WriteSystemName(std::string_view path, std::string_view name)
{
    return platform::WriteWholeFile(path, std::string(name) + "\r\n", platform::Access::OwnerOnly);
}

std::optional<std::int64_t> ReadSystemDepth(std::string_view path)
{
    auto line = FirstLine(path);
    if (!line)
        return std::nullopt;
    return NumberOfFirstField(*line);
}

Status WriteSystemDepth(std::string_view path, std::int64_t depth)
{
    // Unlike the name, the depth is written without a line end.
    return platform::WriteWholeFile(path, PrintedNumber(depth), platform::Access::OwnerOnly);
}

} // namespace morvane
