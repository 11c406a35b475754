#pragma once

#include <windows.h>
// Common Controls need the system's types first.
#include <commctrl.h>
#include <map>
#include <string>

namespace morvane::wingui
{

// img: the pictures of the drive and folder tree by their keys ("unknown", "fixed", "ram",
// "remove", "remote", "folder", "open"), at the size of a small icon for `dpi`, from the
// program's own resources (morvane_wingui_images, which the program links in).  The list is the
// caller's to destroy (ImageList_Destroy).
struct TreeImageList {
    HIMAGELIST list = nullptr;
    std::map<std::string, int> indexes;
};
TreeImageList MakeTreeImages(UINT dpi);

} // namespace morvane::wingui
