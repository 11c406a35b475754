#pragma once

#include "platform/FolderListing.h"
#include "platform/Result.h"

#include <string>
#include <vector>

namespace morvane
{

// dirs.dat in the application folder keeps the Selected Folders list between runs: one line per
// entry, its folder path without the state mark.
std::string DirsFilePath();

Status WriteDirsFile(const std::vector<std::string>& entries);

// The saved list as the window shows it at start-up: every folder with " (encrypted)" when it
// holds the program's own container (OwnContainers, by backpath.dat's folder), else
// " (decrypted)".  An empty dirs.dat is deleted.
std::vector<std::string> LoadSelectedFolders();

// The same, each entry with the plain files its folder holds now (one listing serves both).
struct SavedFolder {
    std::string entry;
    std::vector<platform::ListedFile> files;
};
std::vector<SavedFolder> LoadSavedFolders();

// The folder paths saved in dirs.dat, in order.
std::vector<std::string> ReadDirsFile();

} // namespace morvane
