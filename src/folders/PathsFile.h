#pragma once

#include "platform/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// paths.dat in the backup folder records which backup container belongs to which folder: fixed
// records of 320 bytes, the container name padded with blanks to 20 bytes, then the folder (with
// a trailing backslash) padded to 300.
struct PathsRecord {
    std::string name;   // as stored, blanks included
    std::string folder; // as stored, blanks included
};

inline constexpr std::size_t PathsRecordLength = 320;
// The longest folder path (with its trailing backslash) that a record holds whole.
inline constexpr std::size_t PathsFolderWidth = 300;

std::string PathsFilePath(std::string_view backupPath);
// A field of a record without the blanks that pad it (and any before it).
std::string TrimmedField(std::string_view field);
std::string FormatPathsRecord(std::string_view containerName, std::string_view folder);
// The records of paths.dat in file order; none when it is missing.  A trailing part shorter than
// a record is not a record.
std::vector<PathsRecord> ReadPathsFile(std::string_view backupPath);

// Before an encryption run: creates paths.dat empty when missing; when the run covers every entry
// of the list, the records start afresh, but for those of containers that still stand in their
// folders (OwnContainers), and paths.dat is deleted when none does.
Status StartPathsFile(std::string_view backupPath, bool everyEntry);

// Adds the record (container name, folder) unless it is there, and drops the records that name
// the same backup copy for another folder: the copy no longer holds theirs.
Status RecordBackup(std::string_view backupPath, std::string_view containerName,
                    std::string_view folderWithBackslash);

} // namespace morvane
