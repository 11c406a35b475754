// The fast paths of the cipher held to the byte-by-byte cipher: a random small System (depths 3
// to 40, any record values, the corner values among them), random data at a random start
// offset.  Every block kernel this processor runs, the skip ahead and the threaded pass must
// give the bytes the byte cipher gives, in both directions.
#include "cipher/KeySchedule.h"
#include "fuzz/FuzzSupport.h"
#include "stream/CipherPass.h"

#include <algorithm>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <numeric>
#include <vector>

namespace
{

using namespace morvane;

// Record values as the key files can hold them: mostly small, often a corner.
std::int32_t RecordValue(FuzzedDataProvider& input, std::int32_t most)
{
    static const std::int32_t corners[] = {0, 1, 2, 255, 256, 999};
    if (input.ConsumeBool())
        return std::min(corners[input.ConsumeIntegralInRange<std::size_t>(0, 5)], most);
    return input.ConsumeIntegralInRange<std::int32_t>(0, most);
}

KeyMaterial RandomMaterial(FuzzedDataProvider& input)
{
    const int depth = input.ConsumeIntegralInRange(3, 40);
    KeyMaterial material;
    for (int row = 0; row < depth; ++row) {
        KeyMaterial::Table table;
        std::iota(table.begin(), table.end(), 0);
        for (int i = 255; i > 0; --i)
            std::swap(table[static_cast<std::size_t>(i)],
                      table[input.ConsumeIntegralInRange<std::size_t>(0, i)]);
        material.tables.push_back(table);
        material.startRotation.push_back(RecordValue(input, 99999));
        material.direction.push_back(RecordValue(input, 999));
        material.firstRun.push_back(RecordValue(input, 999));
        material.secondRun.push_back(RecordValue(input, 999));
        material.stepCount.push_back(RecordValue(input, 999));
    }
    material.shiftInterval = RecordValue(input, 99999);
    return material;
}

void CheckDirection(const KeyMaterial& material, CipherDirection direction, std::uint64_t offset,
                    const std::vector<std::uint8_t>& data)
{
    const bool encipher = direction == CipherDirection::Encipher;
    // The reference: byte by byte from the start of the pass, the offset's bytes included.
    KeySchedule reference(material);
    for (std::uint64_t i = 0; i < offset; ++i)
        encipher ? reference.encipherByte(0) : reference.decipherByte(0);
    const ScheduleState atOffset = reference.state();
    std::vector<std::uint8_t> expected = data;
    for (auto& byte : expected)
        byte = encipher ? reference.encipherByte(byte) : reference.decipherByte(byte);

    for (const CipherPath path : {CipherPath::Portable, CipherPath::Avx2, CipherPath::Avx512}) {
        if (!CipherPathSupported(path))
            continue;
        KeySchedule schedule(material);
        schedule.skip(offset);
        FUZZ_CHECK(schedule.state() == atOffset);
        std::vector<std::uint8_t> bytes = data;
        encipher ? schedule.encipher(bytes.data(), bytes.size(), path)
                 : schedule.decipher(bytes.data(), bytes.size(), path);
        FUZZ_CHECK(bytes == expected);
        FUZZ_CHECK(schedule.state() == reference.state());
    }

    // A whole pass from the start, in small blocks across threads, against the byte cipher.
    if (offset != 0)
        return;
    KeySchedule schedule(material);
    fuzz::MemorySource source(fuzz::Bytes(data.data(), data.size()));
    fuzz::MemorySink sink;
    const Status passed =
        RunCipherPass(schedule, direction, source, sink, static_cast<std::int64_t>(data.size()), {},
                      {.threads = 3, .blockSize = 61});
    FUZZ_CHECK(passed.ok());
    FUZZ_CHECK(sink.bytes == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const KeyMaterial material = RandomMaterial(input);
    const std::uint64_t offset =
        input.ConsumeBool() ? 0 : input.ConsumeIntegralInRange<std::uint64_t>(0, 5000);
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    CheckDirection(material, CipherDirection::Encipher, offset, bytes);
    CheckDirection(material, CipherDirection::Decipher, offset, bytes);
    return 0;
}
