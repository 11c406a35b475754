#pragma once

#include "platform/Result.h"

#include <string>

namespace morvane
{

// Create System and Restore System write the System's files one after another.  Their commit
// point is a mark in the program's folder: made durable before the first key file is written and
// removed, durably, after the last.  Files found in the System folder while the mark stands are
// what an interrupted Create or Restore left: no System, and nothing that may stop the next Create
// or Restore, which clears them first.

std::string SystemWriteMarkPath();

// Whether a Create or Restore was interrupted (the mark stands).
bool SystemWriteInterrupted();

// Before the first key file: clears what an interrupted Create or Restore left, then sets the
// mark, flushed, naming `operation`.
Status BeginSystemWrite(std::string_view operation);

// After the last key file, each flushed already: removes the mark and flushes the folder.  From
// here the new System is in place.
Status EndSystemWrite();

} // namespace morvane
