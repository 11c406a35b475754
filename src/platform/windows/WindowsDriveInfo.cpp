/*
 * Answers questions about the volume that holds a host path: VolumeOf finds the volume's root with
 * GetVolumePathNameW, and the type or label calls then ask about that root. TypeOfRoot maps the
 * system's drive types onto DriveType and gives Unknown when the path cannot be converted or has
 * no volume. SystemVolumeLabel goes from a letter through Drives().rootOf to the volume and
 * returns an empty string on any failure along the way.
 */
#include "platform/DriveMap.h"
#include "platform/windows/WindowsDetail.h"

namespace morvane::platform::detail
{

namespace
{

// The root of the volume that holds a host folder ("C:\"), as the volume calls take it.
std::optional<std::wstring> VolumeOf(const std::string& host)
{
    const auto wide = ToWide(host);
    if (!wide)
        return std::nullopt;
    wchar_t volume[MAX_PATH + 1] = {};
    // The buffer is passed as MAX_PATH though it holds one more, so the zeroed last slot keeps the
    // result terminated.
    if (!::GetVolumePathNameW(wide->c_str(), volume, MAX_PATH))
        return std::nullopt;
    return std::wstring(volume);
}

} // namespace

DriveType TypeOfRoot(const std::string& root)
{
    const auto volume = VolumeOf(root);
    if (!volume)
        return DriveType::Unknown;
    switch (::GetDriveTypeW(volume->c_str())) {
    case DRIVE_NO_ROOT_DIR:
        return DriveType::NoRootDir;
    case DRIVE_REMOVABLE:
        return DriveType::Removable;
    case DRIVE_FIXED:
        return DriveType::Fixed;
    case DRIVE_REMOTE:
        return DriveType::Remote;
    case DRIVE_CDROM:
        return DriveType::CdRom;
    case DRIVE_RAMDISK:
        return DriveType::RamDisk;
    default:
        return DriveType::Unknown;
    }
}

std::string DriveFileName(char letter)
{
    // A drive's file is named by its lowercase letter: 'C' gives "c".
    return std::string(1, AsciiLower(letter));
}

std::string SystemVolumeLabel(char letter)
{
    const auto root = Drives().rootOf(letter);
    const auto volume = root ? VolumeOf(*root) : std::nullopt;
    wchar_t name[MAX_PATH + 1] = {};
    if (!volume || !::GetVolumeInformationW(volume->c_str(), name, MAX_PATH + 1, nullptr, nullptr,
                                            nullptr, nullptr, 0))
        return {};
    return FromWide(name).value_or(std::string());
}

} // namespace morvane::platform::detail
