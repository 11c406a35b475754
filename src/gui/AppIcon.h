#pragma once

#include <QIcon>

namespace morvane::gui
{

// The program's icon: a folder with a padlock, drawn at the usual sizes.
QIcon AppIcon();

} // namespace morvane::gui
