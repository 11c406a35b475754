#include "wingui/TreeImages.h"

namespace morvane::wingui
{

TreeImageList MakeTreeImages(UINT dpi)
{
    const int size = ::MulDiv(16, static_cast<int>(dpi), 96);
    TreeImageList images;
    images.list = ::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 7, 0);
    // The program's own pictures (morvane_wingui_images), each loaded at the size it is shown.
    const struct {
        const char* key;
        const wchar_t* resource;
    } pictures[] = {
        {"unknown", L"TREE_FIXED"}, {"fixed", L"TREE_FIXED"},   {"ram", L"TREE_RAM"},
        {"remove", L"TREE_REMOVE"}, {"remote", L"TREE_REMOTE"}, {"folder", L"TREE_FOLDER"},
        {"open", L"TREE_OPEN"},
    };
    for (const auto& picture : pictures) {
        const auto icon = static_cast<HICON>(
            ::LoadImageW(::GetModuleHandleW(nullptr), picture.resource, IMAGE_ICON, size, size, 0));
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
