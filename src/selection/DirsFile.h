#pragma once

#include "platform/FolderListing.h"
#include "platform/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// dirs.dat in the application folder keeps the Selected Folders list between runs: one line per
// entry, its folder path without the state mark.
std::string DirsFilePath();

// A folder path holding a line break or another control character is never a list entry: saved
// in dirs.dat it would come back as other folders than the one added (`inbox` LF `h:` as the
// root of H:).  Adding such a folder is refused with the message below; WriteDirsFile leaves
// out an entry holding one, and ReadDirsFile a line holding one.
bool IsListableFolder(std::string_view folder);
inline constexpr const char* UnlistableFolderText =
    "The folder's path holds a line break or another control character.  The list keeps one "
    "folder per line and cannot hold it: rename the folder first.";
inline constexpr const char* UnlistableFolderTitle = "Cannot Add Folder";

// A folder whose path ends in a state mark (" (decrypted)") is never added either: the list
// takes the mark off an entry to find its folder, and would act on another folder ("Photos"
// for "Photos (decrypted)").
inline constexpr const char* MarkedFolderText =
    "The folder's name ends in \" (encrypted)\" or \" (decrypted)\", which the list adds to "
    "an entry to show its state: the list would take the folder for another one.  Rename the "
    "folder first.";

// Why `folder` cannot be added to the list, as one of the two messages above; nothing when it
// can.
std::optional<Failure> RefusedAsEntry(std::string_view folder);

Status WriteDirsFile(const std::vector<std::string>& entries);

// The saved list as the window shows it at start-up: every folder with " (encrypted)" when it
// holds the program's own container (OwnContainers, by backpath.dat's folder), else
// " (decrypted)".  An empty dirs.dat is deleted.  A failure when dirs.dat is there but cannot be
// read (see ReadDirsFile).
Result<std::vector<std::string>> LoadSelectedFolders();

// The same, each entry with the plain files its folder holds now (one listing serves both).
struct SavedFolder {
    std::string entry;
    std::vector<platform::ListedFile> files;
};
Result<std::vector<SavedFolder>> LoadSavedFolders();

// The folder paths saved in dirs.dat, in order; none when it is missing.  A dirs.dat that is
// there but cannot be read is a failure: taken for an empty list, it would be written over.
Result<std::vector<std::string>> ReadDirsFile();
// Moves a dirs.dat that cannot be read out of the way, to dirs-unreadable.dat, so that the list
// can start afresh without writing over it.
Status SetAsideDirsFile();

} // namespace morvane
