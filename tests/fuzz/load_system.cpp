// The whole System as the window reads it at start-up (name, depth, the three key lists) and as
// a pass then loads it, with every file of the input's making.
#include "common/FixedFolders.h"
#include "fuzz/FuzzSupport.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/KeyLoader.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemInPlace.h"
#include "keysystem/SystemNameFile.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    FuzzedDataProvider input(data, size);
    fuzz::WriteFixedSystem();
    const SystemFilePaths& paths = SystemPaths();
    for (const std::string& file : {paths.sysName, paths.sysDepth, paths.k1Dat, paths.k2Dat,
                                    paths.k3Bin, std::string(SystemFolder) + "K101.bin"}) {
        if (input.ConsumeBool())
            fuzz::WriteHostFile(fuzz::Host(file), input.ConsumeRandomLengthString(4096));
    }

    const SystemInPlace system = ReadSystemInPlace();
    FUZZ_CHECK(system.key2Records >= 0 && system.key2Records <= MaxKey2Records);
    FUZZ_CHECK(system.key3Records >= 0 && system.key3Records <= MaxKey3Records);
    FUZZ_CHECK(system.key1Numbers.size() <= static_cast<std::size_t>(Key1DirectoryCapacity));
    if (!system.present)
        return 0;
    // The first entry of each box, as the window offers them, into a pass.
    const std::int64_t depth = ReadSystemDepth(paths.sysDepth).value_or(0);
    const KeyTexts keys{system.key1Numbers.empty() ? "" : system.key1Numbers.front(), "1", "1"};
    auto schedule = BuildKeySchedule(keys, depth, CipherDirection::Encipher);
    if (schedule) {
        FUZZ_CHECK(schedule->depth() >= MinSystemDepth && schedule->depth() <= MaxSystemDepth);
        std::uint8_t bytes[64] = {};
        schedule->encipher(bytes, sizeof bytes);
    }
    return 0;
}
