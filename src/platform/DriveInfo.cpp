/*
 * Answers two questions about a drive letter: its type, from the host volume that holds its root,
 * and its label, read from the prefix's dosdevices/ label file or, when there is no prefix, from
 * the host's volume.
 */
#include "platform/DriveInfo.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"

namespace morvane::platform
{

DriveType TypeOfDrive(char letter)
{
    const auto root = Drives().rootOf(letter);
    // Asking rootOf may start the drive's resolution and wait for it; an unmapped drive, one that
    // does not answer, or a root that is no folder gives NoRootDir.
    if (!root || !FolderExists(*root))
        return DriveType::NoRootDir;
    return detail::TypeOfRoot(*root);
}

std::string VolumeLabel(char letter)
{
    if (!detail::IsAsciiLetter(letter))
        return {};
    const std::string& prefix = Drives().prefix();
    if (prefix.empty())
        return detail::SystemVolumeLabel(letter);
    const std::string labelFile =
        detail::JoinHost(detail::JoinHost(prefix, "dosdevices"), detail::LabelFileName(letter));
    // A label file that is missing or cannot be read gives an empty label.
    return detail::ReadFirstLine(labelFile).value_or(std::string());
}

} // namespace morvane::platform
