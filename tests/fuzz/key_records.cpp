// One record of k2.dat and of k3.bin, for a depth of 3 to 40.
#include "fuzz/FuzzSupport.h"
#include "keysystem/KeyRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace morvane;
    if (size == 0)
        return 0;
    const std::int64_t depth = 3 + data[0] % 38;
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
    if (const auto k2 = ParseK2Record(bytes, depth)) {
        FUZZ_CHECK(bytes.size() == static_cast<std::size_t>(K2RecordLength(depth) - 2));
        FUZZ_CHECK(k2->rowOrder.size() == static_cast<std::size_t>(depth));
        FUZZ_CHECK(k2->startRotation.size() == static_cast<std::size_t>(depth));
        // Every byte of a record is read: written again it is the same record.
        FUZZ_CHECK(FormatK2Record(*k2) == std::string(bytes) + "\r\n");
    }
    if (const auto k3 = ParseK3Record(bytes, depth)) {
        FUZZ_CHECK(bytes.size() == static_cast<std::size_t>(K3RecordLength(depth) - 2));
        for (const auto* row : {&k3->direction, &k3->firstRun, &k3->secondRun, &k3->stepCount}) {
            FUZZ_CHECK(row->size() == static_cast<std::size_t>(depth));
            for (const auto value : *row)
                FUZZ_CHECK(value >= 0 && value <= 999);
        }
        // The reserved fields are not read, so only what was read must come back.
        const std::string again = FormatK3Record(*k3);
        const auto back = ParseK3Record(std::string_view(again).substr(0, again.size() - 2), depth);
        FUZZ_CHECK(back && back->direction == k3->direction && back->firstRun == k3->firstRun &&
                   back->secondRun == k3->secondRun && back->stepCount == k3->stepCount &&
                   back->shiftInterval == k3->shiftInterval);
    }
    return 0;
}
