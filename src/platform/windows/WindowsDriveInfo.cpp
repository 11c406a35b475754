#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "platform/windows/WindowsDetail.h"

namespace morvane::platform
{

namespace
{

// The root of the volume that holds a host folder ("C:\"), as the volume calls take it.
std::optional<std::wstring> VolumeOf(const std::string& host)
{
    const auto wide = detail::ToWide(host);
    if (!wide)
        return std::nullopt;
    wchar_t volume[MAX_PATH + 1] = {};
    if (!::GetVolumePathNameW(wide->c_str(), volume, MAX_PATH))
        return std::nullopt;
    return std::wstring(volume);
}

} // namespace

DriveType TypeOfDrive(char letter)
{
    const auto root = Drives().rootOf(letter);
    if (!root)
        return DriveType::NoRootDir;
    const auto wide = detail::ToWide(*root);
    const DWORD attributes = wide ? ::GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return DriveType::NoRootDir;
    const auto volume = VolumeOf(*root);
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

std::string VolumeLabel(char letter)
{
    if (!detail::IsAsciiLetter(letter))
        return {};
    // A prefix's drives are labelled as on Linux: dosdevices\x.label, first line.
    if (const std::string& prefix = Drives().prefix(); !prefix.empty()) {
        const std::string path = detail::JoinHost(
            prefix, "dosdevices/" + std::string(1, detail::AsciiLower(letter)) + ".label");
        detail::WinHandle file(detail::OpenHost(path, GENERIC_READ, detail::ShareAll, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL));
        if (!file.ok())
            return {};
        std::string label;
        char block[256];
        DWORD got = 0;
        while (::ReadFile(file.get(), block, sizeof block, &got, nullptr) && got > 0) {
            label.append(block, got);
            if (const auto end = label.find_first_of("\r\n"); end != std::string::npos)
                return label.substr(0, end);
        }
        return label;
    }
    const auto root = Drives().rootOf(letter);
    const auto volume = root ? VolumeOf(*root) : std::nullopt;
    wchar_t name[MAX_PATH + 1] = {};
    if (!volume || !::GetVolumeInformationW(volume->c_str(), name, MAX_PATH + 1, nullptr, nullptr,
                                            nullptr, nullptr, 0))
        return {};
    return detail::FromWide(name).value_or(std::string());
}

} // namespace morvane::platform
