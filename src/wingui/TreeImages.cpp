/*
 * Builds an image list of the tree's pictures at small-icon size for a given dpi. Each icon
 * resource is loaded from the executable at that size, and its index is recorded under its
 * picture.
 */
#include "wingui/TreeImages.h"

namespace morvane::wingui
{

TreeImageList MakeTreeImages(UINT dpi)
{
    // 16 pixels at 96 dpi; at 144 dpi, MulDiv(16, 144, 96) gives 24.
    const int size = ::MulDiv(16, static_cast<int>(dpi), 96);
    TreeImageList images;
    // Room for the seven pictures below, with a growth of 0.
    images.list = ::ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 7, 0);
    // The program's own pictures (morvane_wingui_images), each loaded at the size it is shown.
    using ui::TreePicture;
    const struct {
        TreePicture picture;
        const wchar_t* resource;
    } pictures[] = {
        {TreePicture::UnknownDrive, L"TREE_FIXED"}, {TreePicture::FixedDrive, L"TREE_FIXED"},
        {TreePicture::RamDrive, L"TREE_RAM"},       {TreePicture::RemovableDrive, L"TREE_REMOVE"},
        {TreePicture::RemoteDrive, L"TREE_REMOTE"}, {TreePicture::Folder, L"TREE_FOLDER"},
        {TreePicture::OpenFolder, L"TREE_OPEN"},
    };
    for (const auto& picture : pictures) {
        const auto icon = static_cast<HICON>(
            ::LoadImageW(::GetModuleHandleW(nullptr), picture.resource, IMAGE_ICON, size, size, 0));
        // A missing resource is skipped, so the index map can lack a picture; callers must look it
        // up before drawing.
        if (icon == nullptr)
            continue;
        const int index = ::ImageList_AddIcon(images.list, icon);
        ::DestroyIcon(icon);
        if (index >= 0)
            images.indexes[picture.picture] = index;
    }
    return images;
}

} // namespace morvane::wingui
