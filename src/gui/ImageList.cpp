#include "gui/ImageList.h"

#include <QStyle>

namespace morvane::gui
{

std::map<std::string, QIcon> TreeImages(const QStyle& style)
{
    return {
        {"unknown", style.standardIcon(QStyle::SP_DriveHDIcon)},
        {"fixed", style.standardIcon(QStyle::SP_DriveHDIcon)},
        {"ram", style.standardIcon(QStyle::SP_ComputerIcon)},
        {"remove", style.standardIcon(QStyle::SP_DriveFDIcon)},
        {"remote", style.standardIcon(QStyle::SP_DriveNetIcon)},
        {"folder", style.standardIcon(QStyle::SP_DirClosedIcon)},
        {"open", style.standardIcon(QStyle::SP_DirOpenIcon)},
    };
}

} // namespace morvane::gui
