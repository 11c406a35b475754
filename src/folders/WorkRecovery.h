#pragma once

#include "folders/PlainFileRemoval.h"
#include "folders/WorkJournal.h"
#include "platform/OpenFolder.h"
#include "platform/Result.h"

#include <string>
#include <string_view>

namespace morvane
{

// The steps that complete a job, run alike by the run that wrote the journal, in the folder it
// holds open, and by the next run when a crash stopped the first.  Either may be run again after
// a failure or a crash, and goes on from where it stopped.
//
// EncryptDeleting, EncryptWiping: takes the plain files away (RemovePlainFiles); `left` names,
// by their drive paths, the files that were not simply taken away.  A file is no longer the one
// the container holds when its identity changed, the volume's number aside (a restart may give the
// volume another).  The journal holds the identity of each file.
Status FinishEncryption(const platform::OpenFolder& folder, const WorkJournal& journal,
                        PlainFilesLeft& left);
// DecryptCommitting: puts the staged files in place (CommitStagedFiles), then deletes the
// container.
Status FinishDecryption(const platform::OpenFolder& folder, const WorkJournal& journal);

// Brings the folder out of the journal's step: undoes EncryptPlacing and DecryptExtracting (the
// folder is as it was), finishes EncryptDeleting and DecryptCommitting.  Crash recovery and a run
// that fails midway both settle their work with it.  `note` receives what the user should know
// beyond that.  A failure leaves the journal for the next attempt.
Status SettleWork(const WorkJournal& journal, std::string& note);

// Settles what the journal names and clears it.  Returns a sentence for the user saying what was
// done, empty when there was nothing to do.  `lastRunToken` is the token the run lock's file
// holds, left by the run before; `backupPath` is the backup folder in use.
//
// A journal is acted on only when it is the last run's (its token is `lastRunToken`), names
// `backupPath` as its backup folder, and names nothing but that run's work in its folder
// (CheckJournal).  Any other, or one that cannot be read, is set aside (SetAsideJournalPath)
// untouched and reported as a failure, once: nothing is changed for it, and the runs after it go
// on without it.
Result<std::string> FinishInterruptedWork(std::string_view lastRunToken,
                                          std::string_view backupPath);

} // namespace morvane
