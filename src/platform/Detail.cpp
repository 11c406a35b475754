/*
 * Implements the host layer's shared helpers: ASCII case folding and host-name comparison,
 * splitting drive paths and host paths into components, joining host paths and taking their last
 * name, building the "Cannot ..." failures that file operations report, creating a chain of
 * folders, and reading the first line of a small file. Resolve and SplitAtDriveRoot go through the
 * process's drive map (Drives()), so they see whatever map is installed when they are called. The
 * other helpers work only on their arguments and the host calls.
 */
#include "platform/Detail.h"

#include "platform/DriveMap.h"

#include <algorithm>
#include <cstdlib>

namespace morvane::platform::detail
{

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Texts of different lengths are never equal, so the loop can index both texts with one
    // counter.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

bool SameHostName(std::string_view a, std::string_view b)
{
    // NamesFoldCase tells whether the host's file system ignores ASCII case; when it does,
    // "Readme" and "README" are one name, and otherwise only identical bytes are.
    return NamesFoldCase ? EqualIgnoringAsciiCase(a, b) : a == b;
}

std::optional<std::vector<std::string_view>> DrivePathComponents(std::string_view drivePath)
{
    // Text that does not start with a letter and ':', or that holds a NUL byte anywhere, yields
    // nothing.
    if (!IsDrivePath(drivePath) || drivePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string_view rest = drivePath.substr(2);
    // "c:x" would be relative to the drive's current folder, which this program never uses.
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/')
        return std::nullopt;
    std::vector<std::string_view> components;
    // Tracing "c:\a//b\": rest "\a//b\" yields "", "a", "", "b", and the empty components are
    // skipped, so the result is "a", "b".
    while (!rest.empty()) {
        const auto separator = rest.find_first_of("\\/");
        const std::string_view component = rest.substr(0, separator);
        rest =
            separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
        if (component.empty())
            continue;
        // A "." or ".." refuses the whole path rather than being resolved against the components
        // around it.
        if (component == "." || component == "..")
            return std::nullopt;
        components.push_back(component);
    }
    // "c:" and "c:\" both give an empty vector, which DrivePath takes as the drive's root.
    return components;
}

std::string JoinHost(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    // A folder that already ends in the separator, such as a root, gets no second one; an empty
    // folder gets one, so the joined path starts with the separator.
    if (joined.empty() || joined.back() != HostSeparator)
        joined += HostSeparator;
    joined += name;
    return joined;
}

std::string_view HostName(std::string_view hostPath)
{
    const auto last = hostPath.rfind(HostSeparator);
    // With no separator the whole path is the name; a path that ends in the separator gives an
    // empty name.
    return last == std::string_view::npos ? hostPath : hostPath.substr(last + 1);
}

bool IsBelow(std::string_view path, std::string_view folder)
{
    // For folder "x", the path "xy" fails because its next byte is no separator, "x" + separator +
    // "y" passes, and "x" itself fails the strict length test; a folder that ends in the separator
    // needs no such byte.
    return path.size() > folder.size() && SameHostName(path.substr(0, folder.size()), folder) &&
           (folder.ends_with(HostSeparator) || path[folder.size()] == HostSeparator);
}

std::string EnvText(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable and one set to empty text both give empty text, so callers cannot tell
    // them apart.
    return value != nullptr ? std::string(value) : std::string();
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
    // ErrorText turns the host's code into a reason; the text overload then adds the head and the
    // final period.
    return FileFailure(head, ErrorText(error));
}

Failure FileFailure(std::string_view head, std::string_view reason)
{
    std::string text(head);
    text += ": ";
    text += reason;
    // A reason that already ends in a period gets no second one; text is never empty here because
    // ": " was appended, so back() is valid.
    if (text.back() != '.')
        text += '.';
    return Failure{std::move(text), "File Error"};
}

Result<std::string> Resolve(std::string_view action, std::string_view path)
{
    // A host path passes straight through; a drive path is mapped by the installed drive map.
    if (auto host = HostPath(path))
        return std::move(*host);
    const char* reason = "The path is not valid";
    // The most specific reason wins: a letter the map does not hold, then a drive whose root does
    // not answer (rootOf may wait up to the drive's patience here), and otherwise a malformed path
    // such as "c:x".
    if (IsDrivePath(path) && !Drives().hasDrive(path[0]))
        reason = "There is no such drive";
    else if (IsDrivePath(path) && !Drives().rootOf(path[0]))
        reason = "The drive does not answer";
    return FileFailure(Cannot(action, path), reason);
}

std::optional<SplitPath> SplitAtDriveRoot(std::string_view hostPath)
{
    // toDrive may follow links, so the drive found here can be reached through a resolved path;
    // the check below refuses the split when that drive's root is not a prefix of hostPath as it
    // is spelled.
    const auto drive = Drives().toDrive(hostPath);
    auto root = drive ? Drives().rootOf((*drive)[0]) : std::nullopt;
    if (!root || (!SameHostName(hostPath, *root) && !IsBelow(hostPath, *root)))
        return std::nullopt;
    SplitPath split{std::move(*root), {}};
    // The components are views into hostPath, so the caller's string must outlive the split; only
    // the root is owned.
    std::string_view rest = hostPath.substr(split.root.size());
    while (!rest.empty()) {
        const auto separator = rest.find(HostSeparator);
        if (const auto component = rest.substr(0, separator); !component.empty())
            split.components.push_back(component);
        rest =
            separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
    }
    return split;
}

int CreateFolders(const std::string& absolute, Access access)
{
    // The scan starts after the root (RootEnd), so the root is never looked at or made; each later
    // separator marks one ancestor, and npos marks the full path, which is handled last.
    for (auto separator = absolute.find(HostSeparator, RootEnd(absolute));;
         separator = absolute.find(HostSeparator, separator + 1)) {
        const std::string step = absolute.substr(0, separator);
        const bool last = separator == std::string::npos;
        // An existing step that is not a folder stops the walk: the final step reports ExistsError
        // and an earlier one NotAFolderError. Existing folders are left as they are, so a call on
        // a chain that is already complete returns 0.
        if (const auto info = LookAt(step, Links::Followed)) {
            if (info->kind != EntryKind::Folder)
                return last ? ExistsError : NotAFolderError;
        } else if (const int error = MakeFolder(step, access)) {
            return error;
        }
        if (last)
            return 0;
    }
}

std::optional<std::string> ReadFirstLine(const std::string& hostPath)
{
    // With this 64 KiB cap, a file that has no line end is read only that far, and those bytes are
    // returned as the line.
    constexpr std::size_t Limit = 64 << 10;
    NativeHandle handle = NoHandle;
    if (OpenHostFile(hostPath, Intent::Read, handle) != 0)
        return std::nullopt;
    const HeldHandle file(handle);
    std::string text;
    char block[4096];
    // Reading stops once a CR or LF has arrived, so only as many 4096-byte blocks are read as the
    // first line needs; each read is shortened so the total never passes the cap.
    while (text.size() < Limit && text.find_first_of("\r\n") == std::string::npos) {
        std::size_t got = 0;
        // A failed read discards whatever was read before it.
        if (ReadSome(handle, block, std::min(sizeof block, Limit - text.size()), got) != 0)
            return std::nullopt;
        if (got == 0)
            break;
        text.append(block, got);
    }
    // With no line end, find_first_of gives npos and substr keeps everything; an empty file gives
    // an empty line rather than nothing.
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace morvane::platform::detail
