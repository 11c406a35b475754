#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::platform
{

// A folder or file named the program's way ("c:\data\photos"), parsed once: its drive letter and
// its components.  "\" and "/" part components alike, and repeated or trailing separators say
// nothing, so every spelling of one path gives one value and one text.
class DrivePath
{
public:
    // Nothing for a text that is no absolute drive path ("data", "c:data"), or that holds a NUL
    // or a component "." or "..".
    static std::optional<DrivePath> Parse(std::string_view text);

    char letter() const { return m_letter; } // as written
    const std::vector<std::string>& components() const { return m_components; }
    bool isRoot() const { return m_components.empty(); }

    // "c:\data\photos"; a drive's root is "c:\".
    std::string text() const;
    // The same with a backslash at its end ("c:\data\photos\", "c:\"), as folder paths are
    // joined to names.
    std::string folderText() const;

    // The same drive, its letter in either case, and the same components, byte for byte.
    bool operator==(const DrivePath& other) const;

private:
    DrivePath(char letter, std::vector<std::string> components)
        : m_letter(letter), m_components(std::move(components))
    {
    }

    char m_letter;
    std::vector<std::string> m_components;
};

// Whether two drive paths name one folder as the host finds it: the same path, or one whose
// names differ from the other's in ASCII letter case alone where the drive map takes both to one
// host folder (a name matches a folder's entry without regard to case, as the original
// platform's disks do, when no entry matches it exactly).
bool NameOneFolder(const DrivePath& a, const DrivePath& b);

} // namespace morvane::platform
