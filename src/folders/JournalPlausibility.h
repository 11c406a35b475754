#pragma once

#include "folders/WorkJournal.h"

#include <optional>
#include <string_view>

namespace morvane
{

// pending.dat is read back from the disk, where anything may have replaced it: a journal is acted
// on only when it is the last run's and describes nothing but work that run could have left in
// its folder.  These are the reasons one is not, checked in this order.
enum class JournalRefusal {
    Unreadable,        // not a journal this program writes
    NotTheLastRun,     // no token, or another than the last run's
    OtherBackupFolder, // names another backup folder than the one in use
    ForeignFiles,      // names files that no operation of this program touches
};

// Why `journal` (nothing when it could not be read) may not be acted on; nothing when it may.
// `lastRunToken` is the token the run lock's file holds, left by the run before; `backupPath`
// is the backup folder in use.
std::optional<JournalRefusal> CheckJournal(const std::optional<WorkJournal>& journal,
                                           std::string_view lastRunToken,
                                           std::string_view backupPath);

} // namespace morvane
