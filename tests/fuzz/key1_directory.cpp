// k1.dat, the directory of the Key Component 1 files, as the window and the key check read it.
#include "fuzz/FuzzSupport.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemInPlace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    fuzz::WriteHostFile(fuzz::Host(SystemPaths().k1Dat), fuzz::Bytes(data, size));
    const Key1Directory directory = ReadKey1Directory(SystemPaths().k1Dat);
    FUZZ_CHECK(directory.count < 0 ||
               directory.entries.size() <= static_cast<std::size_t>(directory.count));
    for (const auto& entry : directory.entries)
        IsBinaryEntry(entry);
    (void)EnsureKey1Directory();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    morvane::fuzz::WriteFixedSystem();
    return 0;
}
