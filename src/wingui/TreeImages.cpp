#include "wingui/TreeImages.h"

#include <shellapi.h>

namespace morvane::wingui
{

TreeImageList MakeTreeImages(UINT dpi)
{
    const int size = ::MulDiv(16, static_cast<int>(dpi), 96);
    TreeImageList images;
    images.list = ::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 7, 0);
    // Each picture is the system's stock icon, or where the system has none (Wine has few), the
    // icon of the same number in shell32.dll.
    const struct {
        const char* key;
        SHSTOCKICONID stock;
        int shell32Index;
    } pictures[] = {
        {"unknown", SIID_DRIVEFIXED, 8}, {"fixed", SIID_DRIVEFIXED, 8}, {"ram", SIID_DRIVERAM, 12},
        {"remove", SIID_DRIVEREMOVE, 7}, {"remote", SIID_DRIVENET, 9},  {"folder", SIID_FOLDER, 3},
        {"open", SIID_FOLDEROPEN, 4},
    };
    for (const auto& picture : pictures) {
        SHSTOCKICONINFO info{};
        info.cbSize = sizeof info;
        HICON icon = nullptr;
        if (SUCCEEDED(::SHGetStockIconInfo(picture.stock, SHGSI_ICON | SHGSI_SMALLICON, &info)))
            icon = info.hIcon;
        else
            ::ExtractIconExW(L"shell32.dll", picture.shell32Index, nullptr, &icon, 1);
        if (icon == nullptr)
            continue;
        const int index = ::ImageList_AddIcon(images.list, icon);
        ::DestroyIcon(icon);
        if (index >= 0)
            images.indexes[picture.key] = index;
    }
    return images;
}

} // namespace morvane::wingui
