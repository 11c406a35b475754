#pragma once

#include "platform/Result.h"
#include "platform/RunLock.h"

namespace morvane
{

// The program's own folders on drive C:.
inline constexpr const char* AppFolder = "c:\\brisel\\hard\\";
inline constexpr const char* SystemFolder = "c:\\brisel\\hard\\system\\";
inline constexpr const char* TempFolder = "c:\\brisel\\hard\\temp\\";
inline constexpr const char* DefaultBackupPath = "c:\\brisel\\hard\\backup";

// Creates the application folder and its system, temp and default backup folders when missing,
// and makes them owner-only, new or not: they hold keys and containers.  Where that cannot be
// done (a folder of another user, a link), nothing is to be kept there, and the failure says why.
Status EnsureFixedFolders();

// The lock of the runs, taken without waiting: one encryption, decryption or verification at a
// time, whichever program starts it, and no System command beside one (a run reads the key
// files once at its start, and must not find them changed under it).
Result<platform::RunLock> TakeRunLock();

} // namespace morvane
