#pragma once

#include "folders/FolderEncryption.h"
#include "folders/PlainFileRemoval.h"
#include "platform/FolderListing.h"

#include <string>
#include <vector>

namespace morvane
{

// The sentences that tell what a folder that was done leaves the user to know, written once for
// the window's closing message, morvane-cli's lines and the note after a recovery.

// What an encryption left unprotected ("2 hidden files and 1 link or other special file were
// left unencrypted."); empty when nothing was.
std::string LeftPlainText(const platform::UnlistedFiles& left);

// One sentence for each plain file kept beside a container, and for each whose name alone went.
std::vector<std::string> KeptFileSentences(const PlainFilesLeft& kept);

// Everything a done folder's result has to say beyond "done": what was left unencrypted, the
// files kept, where its container was made, which copy its files came from, a container without
// a check.
std::vector<std::string> FolderNotes(const FolderResult& result);

} // namespace morvane
