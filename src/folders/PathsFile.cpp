#include "folders/PathsFile.h"

#include "common/FolderPaths.h"
#include "folders/OwnContainers.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

namespace morvane
{

namespace
{

constexpr std::size_t NameWidth = 20;
// 200,000 records: far more encryptions than one backup folder sees.
constexpr std::int64_t MaxPathsFileBytes = 200'000 * PathsRecordLength;

std::string Padded(std::string_view text, std::size_t width)
{
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

std::vector<PathsRecord> ParsePathsRecords(const std::string& bytes)
{
    std::vector<PathsRecord> records;
    for (std::size_t at = 0; at + PathsRecordLength <= bytes.size(); at += PathsRecordLength)
        records.push_back(
            {bytes.substr(at, NameWidth), bytes.substr(at + NameWidth, PathsFolderWidth)});
    return records;
}

// The bytes of paths.dat, none when it is missing.  A file that is there but cannot be read is a
// failure: taken for an empty one, it would be rewritten without the records it holds.
Result<std::string> ReadPathsBytes(const std::string& path)
{
    if (!platform::FileExists(path))
        return std::string{};
    return platform::ReadWholeFile(path, MaxPathsFileBytes);
}

} // namespace

std::string TrimmedField(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string PathsFilePath(std::string_view backupPath)
{
    return JoinPath(backupPath, "paths.dat");
}

std::string FormatPathsRecord(std::string_view containerName, std::string_view folder)
{
    return Padded(containerName, NameWidth) + Padded(folder, PathsFolderWidth);
}

std::vector<PathsRecord> ReadPathsFile(std::string_view backupPath)
{
    auto bytes = platform::ReadWholeFile(PathsFilePath(backupPath), MaxPathsFileBytes);
    return bytes ? ParsePathsRecords(*bytes) : std::vector<PathsRecord>{};
}

Status StartPathsFile(std::string_view backupPath, bool everyEntry)
{
    const std::string path = PathsFilePath(backupPath);
    if (everyEntry) {
        // A folder that is encrypted already keeps the record of its container: without it the
        // folder would no longer count as encrypted.
        const auto bytes = ReadPathsBytes(path);
        if (!bytes)
            return bytes.failure();
        const OwnContainers own(backupPath);
        std::string kept;
        for (const auto& record : ParsePathsRecords(*bytes)) {
            const std::string folder = TrimmedField(record.folder);
            if (own.in(folder, platform::ListFilesWithSizes(folder)) == TrimmedField(record.name))
                kept += record.name + record.folder;
        }
        return kept.empty() ? platform::DeleteFile(path)
                            : platform::WriteWholeFile(path, kept, platform::Access::OwnerOnly);
    }
    if (platform::FileExists(path))
        return {};
    return platform::WriteWholeFile(path, "", platform::Access::OwnerOnly);
}

Status RecordBackup(std::string_view backupPath, std::string_view containerName,
                    std::string_view folderWithBackslash)
{
    const std::string path = PathsFilePath(backupPath);
    auto read = ReadPathsBytes(path);
    if (!read)
        return read.failure();
    const std::string bytes = std::move(*read);
    // The backup copy of this name now holds this folder: a record that names it for another
    // folder would restore another folder's container there, so it goes.
    const std::string record = FormatPathsRecord(containerName, folderWithBackslash);
    std::string kept;
    bool present = false;
    for (const auto& existing : ParsePathsRecords(bytes)) {
        const std::string both = existing.name + existing.folder;
        if (both == record)
            present = true;
        if (TrimmedField(existing.name) == containerName && both != record)
            continue;
        kept += both;
    }
    if (!present)
        kept += record;
    // Whole records only: a torn tail (never written by this program) is dropped.
    if (kept == bytes)
        return {};
    return platform::WriteWholeFile(path, kept, platform::Access::OwnerOnly);
}

} // namespace morvane
