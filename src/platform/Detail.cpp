#include "platform/Detail.h"

#include "platform/DriveMap.h"

namespace morvane::platform::detail
{

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

std::optional<std::vector<std::string_view>> DrivePathComponents(std::string_view drivePath)
{
    if (!IsDrivePath(drivePath) || drivePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string_view rest = drivePath.substr(2);
    // "c:x" would be relative to the drive's current folder, which this program never uses.
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/')
        return std::nullopt;
    std::vector<std::string_view> components;
    while (!rest.empty()) {
        const auto separator = rest.find_first_of("\\/");
        const std::string_view component = rest.substr(0, separator);
        rest =
            separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
        if (component.empty())
            continue;
        if (component == "." || component == "..")
            return std::nullopt;
        components.push_back(component);
    }
    return components;
}

std::string JoinHost(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    if (joined.empty() || joined.back() != HostSeparator)
        joined += HostSeparator;
    joined += name;
    return joined;
}

std::string_view HostName(std::string_view hostPath)
{
    const auto last = hostPath.rfind(HostSeparator);
    return last == std::string_view::npos ? hostPath : hostPath.substr(last + 1);
}

std::string Cannot(std::string_view action, std::string_view shownPath)
{
    std::string head = "Cannot ";
    head += action;
    head += ' ';
    head += shownPath;
    return head;
}

Failure FileFailure(std::string_view head, std::string_view reason)
{
    std::string text(head);
    text += ": ";
    text += reason;
    if (text.back() != '.')
        text += '.';
    return Failure{std::move(text), "File Error"};
}

Result<std::string> Resolve(std::string_view action, std::string_view path)
{
    if (auto host = HostPath(path))
        return std::move(*host);
    const bool unmappedDrive = IsDrivePath(path) && !Drives().rootOf(path[0]);
    return FileFailure(Cannot(action, path),
                       unmappedDrive ? "There is no such drive" : "The path is not valid");
}

} // namespace morvane::platform::detail
