// sysname.dat and sysdepth.dat, as the window and the key check read them.
#include "fuzz/FuzzSupport.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    const std::string_view bytes = fuzz::Bytes(data, size);
    // The same bytes go into both files, so one input drives both readers.
    fuzz::WriteHostFile(fuzz::Host(SystemPaths().sysName), bytes);
    fuzz::WriteHostFile(fuzz::Host(SystemPaths().sysDepth), bytes);
    if (const auto name = ReadSystemName(SystemPaths().sysName)) {
        FUZZ_CHECK(name->find_first_of("\r\n") == std::string::npos);
    }
    // Its result is dropped; the depth reader is only run over the bytes, with no property
    // checked.
    ReadSystemDepth(SystemPaths().sysDepth);
    return 0;
}
