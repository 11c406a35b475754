/*
 * Starts an Encrypt, Decrypt or Verify run. It checks the keys against the System's records when
 * they are given, then takes the run lock. Verify refuses to start while a journal waits, while
 * Encrypt and Decrypt settle that journal. It then loads the key material and opens the run's
 * folders, and for Encrypt and Decrypt stamps a fresh run token. WorkFinishedBy turns the step
 * that an interrupted job had reached into the folder and direction the start finished, so that
 * the run can count that folder as done. The old token is read before settling, and the new one is
 * written only after every load has succeeded.
 */
#include "selection/EntryRun.h"

#include "common/FixedFolders.h"
#include "folders/RunToken.h"
#include "folders/WorkJournal.h"
#include "folders/WorkRecovery.h"
#include "keysystem/KeyLoader.h"

namespace morvane
{

namespace
{

// The deleting, wiping and committing steps give back the journal's folder with its direction; for
// placing and extracting it gives nothing, so that folder is handled like any other in this run.
std::optional<FinishedWork> WorkFinishedBy(const WorkJournal& journal)
{
    switch (journal.step) {
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        return FinishedWork{journal.folder, CipherDirection::Encipher};
    case WorkJournal::Step::DecryptCommitting:
        return FinishedWork{journal.folder, CipherDirection::Decipher};
    case WorkJournal::Step::EncryptPlacing:
    case WorkJournal::Step::DecryptExtracting:
        break; // undone: the run does the folder afresh
    }
    return std::nullopt;
}

const Failure InterruptedWorkWaits{"An encryption or decryption was interrupted, and the next "
                                   "Encrypt or Decrypt finishes it; until then its folder's "
                                   "container may be incomplete.  Nothing has been verified.",
                                   "Interrupted Work"};

} // namespace

Result<StartedRun> StartRun(const RunSettings& settings, RunKind kind, std::string& recovered)
{
    const CipherDirection direction =
        kind == RunKind::Encrypt ? CipherDirection::Encipher : CipherDirection::Decipher;
    // A refusal here returns before the lock is taken, so a run with wrong keys holds nothing.
    if (settings.keyRecords) {
        if (Status keys = CheckKeysAgainstSystem(settings.keys, *settings.keyRecords, direction);
            !keys)
            return keys.failure();
    }
    auto lock = TakeRunLock();
    if (!lock)
        return lock.failure();
    std::optional<FinishedWork> finished;
    if (kind == RunKind::Verify) {
        if (ReadJournal())
            return InterruptedWorkWaits;
    } else {
        // The previous token is read before FinishInterruptedWork, which is given it, and before
        // this run's stamp overwrites it further down.
        const auto lastRunToken = lock->readStamp(RunTokenLength);
        if (!lastRunToken)
            return lastRunToken.failure();
        // The journal is read before settling because its step is still needed afterwards, once
        // settling has succeeded.
        const auto interrupted = ReadJournal();
        auto settled = FinishInterruptedWork(*lastRunToken, settings.backupPath);
        if (!settled)
            return settled.failure();
        // `recovered` is written only when settling succeeds; on failure it keeps what the caller
        // passed in.
        recovered = *settled;
        if (interrupted)
            finished = WorkFinishedBy(*interrupted);
    }
    auto material = LoadCheckedKeyMaterial(settings.keys, settings.depth, direction);
    if (!material)
        return material.failure();
    auto folders = RunFolders::Open(settings.backupPath);
    if (!folders)
        return folders.failure();
    StartedRun run{
        std::move(*lock), std::move(*material), std::move(*folders), {}, std::move(finished)};
    if (kind != RunKind::Verify) {
        // Stamping comes last, so a start that fails on keys or folders leaves the previous token
        // in the lock's file; Verify keeps runToken empty.
        run.runToken = NewRunToken();
        if (Status stamped = run.lock.writeStamp(run.runToken); !stamped)
            return stamped.failure();
    }
    return run;
}

} // namespace morvane
