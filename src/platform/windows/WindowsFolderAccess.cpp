/*
 * Makes an existing folder reachable by its owner only. It opens the folder without following a
 * reparse point and refuses links and non-folders. It then replaces the folder's DACL with the one
 * NewFileSecurity(Access::OwnerOnly) builds, marked protected. The refusal tells the caller why:
 * OthersFolder when the handle is denied, Link for a reparse point, otherwise None. It returns 0
 * or a Win32 error.
 */
#include "platform/windows/WindowsDetail.h"

#include <aclapi.h>

namespace morvane::platform::detail
{

int RestrictFolderToOwner(const std::string& hostPath, FolderRefusal& refusal)
{
    refusal = FolderRefusal::None;
    // Changing who may open a folder is its owner's right: anyone else is denied the handle.
    const HANDLE opened =
        OpenHost(hostPath, READ_CONTROL | WRITE_DAC | FILE_READ_ATTRIBUTES,
                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    // Only a denied handle counts as another's folder; any other error leaves the refusal at None.
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED)
            refusal = FolderRefusal::OthersFolder;
        return static_cast<int>(error);
    }
    // From here on, HeldHandle closes the handle on every return.
    const HeldHandle folder(Held(opened));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(opened, &info))
        return static_cast<int>(::GetLastError());
    // The handle is tested, not the path: OPEN_REPARSE_POINT opened the link itself if there is
    // one.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        refusal = FolderRefusal::Link;
        return ERROR_CANT_ACCESS_FILE;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return ERROR_DIRECTORY;
    NewFileSecurity security(Access::OwnerOnly);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    // The owner-only DACL is taken from the built descriptor; a descriptor that cannot be had or
    // carries no DACL is refused.
    if (security.get() == nullptr ||
        !::GetSecurityDescriptorDacl(security.get()->lpSecurityDescriptor, &present, &acl,
                                     &defaulted) ||
        !present)
        return ERROR_INVALID_SECURITY_DESCR;
    // The protected flag stops the folder from inheriting entries from its parent. SetSecurityInfo
    // returns its Win32 code directly, which is 0 on success.
    return static_cast<int>(::SetSecurityInfo(
        opened, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
        nullptr, nullptr, acl, nullptr));
}

} // namespace morvane::platform::detail
