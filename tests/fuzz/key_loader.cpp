// The key check and the loading of the key records for a pass: one of the System's files, or
// the depth, replaced by the input, and key texts of the input's choosing.  A schedule that is
// built must cipher and decipher back.
#include "common/FixedFolders.h"
#include "fuzz/FuzzSupport.h"
#include "keysystem/KeyLoader.h"
#include "keysystem/SystemFiles.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    FuzzedDataProvider input(data, size);
    fuzz::WriteFixedSystem();
    const std::string files[] = {SystemPaths().k2Dat, SystemPaths().k3Bin, SystemPaths().k1Dat,
                                 std::string(SystemFolder) + "K101.bin",
                                 std::string(SystemFolder) + "K102.bin"};
    const std::string& file = files[input.ConsumeIntegralInRange<std::size_t>(0, 4)];
    const std::int64_t depth =
        input.ConsumeBool() ? fuzz::FixedSystemDepth : input.ConsumeIntegralInRange(-2, 70000);
    const KeyTexts keys{input.ConsumeRandomLengthString(12), input.ConsumeRandomLengthString(12),
                        input.ConsumeRandomLengthString(12)};
    fuzz::WriteHostFile(fuzz::Host(file), input.ConsumeRemainingBytesAsString());

    for (const auto direction : {CipherDirection::Encipher, CipherDirection::Decipher}) {
        auto schedule = BuildKeySchedule(keys, depth, direction);
        if (!schedule) {
            FUZZ_CHECK(!schedule.failure().text.empty());
            continue;
        }
        FUZZ_CHECK(schedule->depth() == depth);
        auto back = BuildKeySchedule(keys, depth, CipherDirection::Decipher);
        FUZZ_CHECK(back.ok());
        std::uint8_t bytes[97];
        for (int i = 0; i < 97; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7);
        schedule->encipher(bytes, sizeof bytes);
        back->decipher(bytes, sizeof bytes);
        for (int i = 0; i < 97; ++i)
            FUZZ_CHECK(bytes[i] == static_cast<std::uint8_t>(i * 7));
    }
    return 0;
}
