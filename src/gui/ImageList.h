#pragma once

#include <QIcon>
#include <map>
#include <string>

class QStyle;

namespace morvane::gui
{

// img: the pictures of the drive and folder tree by their keys ("unknown", "fixed", "ram",
// "remove", "remote", "folder", "open"), taken from the style so that they match the desktop.
std::map<std::string, QIcon> TreeImages(const QStyle& style);

} // namespace morvane::gui
