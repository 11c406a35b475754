/*
 * Wraps the host calls that the tests need so that each behaves alike on Linux and Windows. It
 * covers environment variables, a uniquely named private temporary folder, checking or widening a
 * path's access, and mapping drive letters inside a prefix. It also gives the text the platform
 * layer uses for a full disk. The functions share no state beyond the generator that
 * MakeTempFolder keeps for each thread.
 */
#include "support/TestHost.h"

#include "platform/Detail.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#ifdef _WIN32
#include <aclapi.h>
#include <sddl.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace morvane::test
{

void SetEnvironment(const std::string& name, const std::string& value)
{
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetEnvironment(const std::string& name)
{
#ifdef _WIN32
    // On Windows, _putenv_s with an empty value removes the variable, which matches unsetenv.
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

std::string MakeTempFolder(const std::string& stem)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The generator is seeded once per thread from random_device, so two processes are unlikely to
    // draw the same names.
    thread_local std::mt19937_64 random{std::random_device{}()};
    const auto base = std::filesystem::temp_directory_path();
    // There are up to 100 tries, each name taking ten characters from the 36 letters and digits.
    // create_directory returns false when the name exists, so a collision simply draws again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem + "-";
        for (int i = 0; i < 10; ++i)
            name += letters[random() % (sizeof letters - 1)];
        std::error_code error;
        if (std::filesystem::create_directory(base / name, error)) {
            // The folder is narrowed to the owner alone before its path is returned.
            std::filesystem::permissions(base / name, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            return (base / name).generic_string();
        }
    }
    ADD_FAILURE() << "cannot make a temporary folder in " << base;
    // After 100 failed tries the test is marked failed, but a path is still returned, so callers
    // have no error case to handle.
    return (base / stem).generic_string();
}

bool IsOwnerOnly(const std::string& hostPath)
{
#ifdef _WIN32
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoA(hostPath.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, &acl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    HANDLE token = nullptr;
    ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string user(size, '\0');
    const bool known = ::GetTokenInformation(token, TokenUser, user.data(), size, &size);
    ::CloseHandle(token);
    // SYSTEM may stand beside the owner: Wine always shows it, and it reads every file anyway.
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID system = nullptr;
    ::AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &system);
    // An access list that is absent or empty does not count as owner only. Each allowing entry
    // must name the current user or SYSTEM, and entries of other types are passed over.
    bool ownerOnly = known && acl != nullptr && acl->AceCount > 0;
    for (DWORD i = 0; ownerOnly && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(acl, i, &ace)) {
            ownerOnly = false;
        } else if (static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
            ownerOnly = ::EqualSid(sid, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) ||
                        ::EqualSid(sid, system);
        }
    }
    ::FreeSid(system);
    ::LocalFree(descriptor);
    return ownerOnly;
#else
    struct stat info {
    };
    // A path counts as owner only when no group or other permission bit (mode & 077) is set; a
    // path that cannot be stat'ed does not.
    return ::stat(hostPath.c_str(), &info) == 0 && (info.st_mode & 077) == 0;
#endif
}

void OpenToEveryone(const std::string& hostPath)
{
#ifdef _WIN32
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:P(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
    ::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
    // The protected flag keeps inherited entries out, so the list parsed above becomes the
    // folder's whole list.
    EXPECT_EQ(
        ::SetNamedSecurityInfoA(const_cast<char*>(hostPath.c_str()), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, acl, nullptr),
        static_cast<DWORD>(ERROR_SUCCESS))
        << hostPath;
    ::LocalFree(descriptor);
#else
    EXPECT_EQ(::chmod(hostPath.c_str(), 0755), 0) << hostPath;
#endif
}

void AddDrive(const std::string& prefix, char letter, const std::string& root)
{
#ifdef _WIN32
    std::ofstream(prefix + "/dosdevices/" + std::string(1, letter), std::ios::binary)
        << root << "\r\n";
#else
    std::filesystem::create_directory_symlink(root, prefix + "/dosdevices/" + letter + ":");
#endif
}

void RemoveDrive(const std::string& prefix, char letter)
{
    std::error_code ignored;
    // The removed name must match what AddDrive made: the letter plus a colon for the link on
    // Linux, and the letter alone for the drive file on Windows.
    std::filesystem::remove(prefix + "/dosdevices/" + letter + (OnWindows ? "" : ":"), ignored);
}

std::string DiskFullReason()
{
    std::string text = platform::detail::FileFailure("", platform::detail::DiskFullError).text;
    // With an empty file name, the failure text begins with the separator that would follow the
    // name; that separator is cut off, and so is a closing full stop.
    text = text.substr(2); // ": "
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace morvane::test
