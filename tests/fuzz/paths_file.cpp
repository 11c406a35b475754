// paths.dat, the records of which backup copy belongs to which folder: read, then a record added
// as an encryption does it.
#include "folders/PathsFile.h"
#include "fuzz/FuzzSupport.h"
#include "selection/BackupPath.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    const std::string backup = LoadBackupPath();
    fuzz::WriteHostFile(fuzz::Host(PathsFilePath(backup)), fuzz::Bytes(data, size));
    const auto records = ReadPathsFile(backup);
    FUZZ_CHECK(records.size() == size / PathsRecordLength);
    for (const auto& record : records)
        FUZZ_CHECK(record.name.size() + record.folder.size() == PathsRecordLength);
    if (!RecordBackup(backup, "brisel7.enc", "c:\\fz\\"))
        return 0;
    const auto after = ReadPathsFile(backup);
    FUZZ_CHECK(std::count_if(after.begin(), after.end(), [](const PathsRecord& record) {
                   return TrimmedField(record.name) == "brisel7.enc" &&
                          TrimmedField(record.folder) == "c:\\fz\\";
               }) == 1);
    return 0;
}
