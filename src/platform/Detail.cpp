#include "platform/Detail.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

std::string JoinHost(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

std::string NormaliseLexically(std::string_view hostPath)
{
    std::string absolute;
    if (hostPath.empty() || hostPath.front() != '/') {
        std::vector<char> buffer(4096);
        while (getcwd(buffer.data(), buffer.size()) == nullptr && errno == ERANGE)
            buffer.resize(buffer.size() * 2);
        absolute = buffer.data();
        absolute += '/';
    }
    absolute += hostPath;

    std::vector<std::string_view> parts;
    std::string_view rest = absolute;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty())
        return "/";
    std::string normal;
    for (const auto part : parts) {
        normal += '/';
        normal += part;
    }
    return normal;
}

std::string Cannot(std::string_view action, std::string_view shownPath)
{
    std::string head = "Cannot ";
    head += action;
    head += ' ';
    head += shownPath;
    return head;
}

Failure FileFailure(std::string_view head, int error)
{
    char buffer[256];
    // The GNU strerror_r: thread-safe, and may return a static text instead of filling buffer.
    const char* reason = strerror_r(error, buffer, sizeof buffer);
    return FileFailure(head, std::string_view(reason));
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

mode_t CurrentUmask()
{
    // umask() can only be read by setting it, which races with other threads creating files;
    // /proc/self/status shows it without touching it (Linux 4.7 and later).
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned int mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(status);
                return static_cast<mode_t>(mask);
            }
        }
        std::fclose(status);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

} // namespace morvane::platform::detail
