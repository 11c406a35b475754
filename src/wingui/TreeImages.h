#pragma once

#include "platform/ui/TreeNodes.h"

#include <windows.h>
// Common Controls need the system's types first.
#include <commctrl.h>
#include <map>

namespace morvane::wingui
{

// img: the pictures of the drive and folder tree, each with its index in the list, at the size of
// a small icon for `dpi`, from the program's own resources (morvane_wingui_images, which the
// program links in).  The list is the caller's to destroy (ImageList_Destroy).
struct TreeImageList {
    HIMAGELIST list = nullptr;
    std::map<ui::TreePicture, int> indexes;
};
TreeImageList MakeTreeImages(UINT dpi);

} // namespace morvane::wingui
