#pragma once

#include <gtest/gtest.h>
#include <string>

namespace morvane::test
{

// What the tests need of the host they run on, the same on Linux and Windows.

void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// A new, empty folder of its own under the system's temporary folder.
std::string MakeTempFolder(const std::string& stem);

// Whether only the owner may read or write a file or folder: no mode bit for group or others on
// Linux; on Windows, an access list that lets in the owner alone (and SYSTEM).
bool IsOwnerOnly(const std::string& hostPath);

// Lets every user read and list an existing folder, as a folder made by hand commonly does: mode
// 0755 on Linux; on Windows, an access list that lets Everyone in.
void OpenToEveryone(const std::string& hostPath);

// Maps drive `letter` of a prefix to `root` (relative to dosdevices/, or absolute), as a user
// does: a symbolic link on Linux, a drive file on Windows.  Open the drive map again after.
void AddDrive(const std::string& prefix, char letter, const std::string& root);
void RemoveDrive(const std::string& prefix, char letter);

// The reason the host gives for a full disk ("No space left on device" on Linux), which the
// fault seam's failures carry.
std::string DiskFullReason();

#ifdef _WIN32
inline constexpr bool OnWindows = true;
#else
inline constexpr bool OnWindows = false;
#endif

} // namespace morvane::test

// The first statement of a test that only means something on Linux (modes, symbolic links,
// /proc, signals): on Windows it is skipped with the reason printed.
#define MORVANE_LINUX_ONLY(reason)                                                                 \
    do {                                                                                           \
        if (::morvane::test::OnWindows)                                                            \
            GTEST_SKIP() << "Linux only: " << (reason);                                            \
    } while (false)
