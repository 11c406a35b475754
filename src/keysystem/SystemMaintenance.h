#pragma once

#include "keysystem/SystemInPlace.h"
#include "keysystem/SystemOutcome.h"
#include "platform/Result.h"
#include "platform/ui/Prompter.h"

#include <functional>
#include <string_view>

namespace morvane
{

// Copy System is refused when the system folder holds no whole System (no System at all, or a
// part of one that Restore System would turn down).
SystemOutcome CheckCopyAllowed();
// Copies every plain file of the system folder into `folder`, after the check above.  Never into
// a folder where the copy would not last: the system folder itself, the temp folder (emptied by
// every encryption and decryption) or a folder inside it, or one of `listedFolders` (the Selected
// Folders list's), whose next encryption would lock the copy in a container only this System
// opens.  Done only when `folder` then holds the whole System.  Files of the same names already
// there may be an earlier copy of another System, whose containers could no longer be decrypted
// once they are replaced: `mayReplace` is given the question that names them (a Yes/No question,
// No by default) before anything is copied, and without its yes nothing is.
SystemOutcome CopySystemTo(std::string_view folder, const std::vector<std::string>& listedFolders,
                           const std::function<bool(const ui::Message& question)>& mayReplace);

// Restore System is refused while k1.dat lists K1 files (Key1Count is set on the way).
SystemOutcome CheckRestoreAllowed();
// Copies every plain file of `folder` into the system folder, after the check above, and only
// when `folder` holds a whole System; done only when the System folder then holds it.
SystemOutcome RestoreSystemFrom(std::string_view folder);

// Delete System: after the warning, answered through `prompter`, overwrites the key files and
// deletes them; a Delete that failed can be repeated.
SystemOutcome DeleteSystemFiles(ui::Prompter& prompter);

// Overwrites and deletes the K1 files that k1.dat lists as "Binary" after the user confirms;
// answers whether they were deleted.  `wiped` holds the first failure to overwrite or delete a
// file (the others are still tried).  k1.dat goes on listing them until ForgetKey1Files, which
// Delete System runs once every key file is gone, so that a Delete that failed can be repeated.
bool DeleteKey1Files(ui::Prompter& prompter, Status& wiped);
// Writes k1.dat with the count 0 (" 0") and sets Key1Count to 0.
Status ForgetKey1Files();
// Overwrites a file with spaces, flushed to the disk, then deletes it.
Status WipeFile(std::string_view path);

} // namespace morvane
