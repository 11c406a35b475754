// backpath.dat, the backup folder kept between runs.
#include "fuzz/FuzzSupport.h"
#include "selection/BackupPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    fuzz::WriteHostFile(fuzz::Host(BackPathFile()), fuzz::Bytes(data, size));
    // A file whose first line is blank gives a blank folder, which an encryption then refuses as
    // a backup folder that does not exist.
    const std::string folder = LoadBackupPath();
    FUZZ_CHECK(folder.find_first_of("\r\n") == std::string::npos);
    return 0;
}
