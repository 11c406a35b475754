#pragma once

#include "platform/Result.h"

namespace morvane
{

// The program's own folders on drive C:.
inline constexpr const char* AppFolder = "c:\\brisel\\hard\\";
inline constexpr const char* SystemFolder = "c:\\brisel\\hard\\system\\";
inline constexpr const char* TempFolder = "c:\\brisel\\hard\\temp\\";
inline constexpr const char* DefaultBackupPath = "c:\\brisel\\hard\\backup";

// Creates the application folder and its system, temp and default backup folders when missing
// (owner-only: they hold keys and containers).
Status EnsureFixedFolders();

} // namespace morvane
