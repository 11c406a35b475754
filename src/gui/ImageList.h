#pragma once

#include "platform/ui/TreeNodes.h"

#include <QIcon>
#include <map>

class QStyle;

namespace morvane::gui
{

// img: the pictures of the drive and folder tree, taken from the style so that they match the
// desktop.
std::map<ui::TreePicture, QIcon> TreeImages(const QStyle& style);

} // namespace morvane::gui
