/*
 * Maps each kind of tree picture to one of the style's standard icons. Unknown and fixed drives
 * share the hard-disk icon, and RAM drives show the computer icon.
 */
#include "gui/ImageList.h"

#include <QStyle>

namespace morvane::gui
{

std::map<ui::TreePicture, QIcon> TreeImages(const QStyle& style)
{
    using ui::TreePicture;
    return {
        {TreePicture::UnknownDrive, style.standardIcon(QStyle::SP_DriveHDIcon)},
        {TreePicture::FixedDrive, style.standardIcon(QStyle::SP_DriveHDIcon)},
        {TreePicture::RamDrive, style.standardIcon(QStyle::SP_ComputerIcon)},
        {TreePicture::RemovableDrive, style.standardIcon(QStyle::SP_DriveFDIcon)},
        {TreePicture::RemoteDrive, style.standardIcon(QStyle::SP_DriveNetIcon)},
        {TreePicture::Folder, style.standardIcon(QStyle::SP_DirClosedIcon)},
        {TreePicture::OpenFolder, style.standardIcon(QStyle::SP_DirOpenIcon)},
    };
}

} // namespace morvane::gui
