#pragma once

#include "folders/JournalPlausibility.h"
#include "folders/PlainFileRemoval.h"
#include "folders/WorkJournal.h"
#include "platform/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace morvane
{

// What the user is told about interrupted work, kept apart from the decisions that lead to it so
// that the sentences can be read, and kept alike, in one place.

// A journal that is not acted on (`refusal`, for `journal` as read) and how setting it aside
// went (`setAside`).  `backupPath` is the backup folder in use.
Failure SetAsideMessage(JournalRefusal refusal, const std::optional<WorkJournal>& journal,
                        std::string_view backupPath, const Status& setAside);

// The journal's work could not be settled, for `failure`.
Failure NotFinishedMessage(const WorkJournal& journal, const Failure& failure);

// The plain files an encryption finished later did not simply take away, each kind in a
// sentence of its own, led by two blanks since it follows another; empty when there are none.
std::string LeftFilesNote(const PlainFilesLeft& left);

// What was done for the journal's step, followed by `note`.
std::string SettledMessage(const WorkJournal& journal, std::string_view note);

} // namespace morvane
