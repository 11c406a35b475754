// The trailer of an encrypted container as it is deciphered: any bytes, read for the number of
// files they would fit.
#include "container/ContainerTrailer.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (size >= morvane::TrailerTailSize) {
        const auto tail = morvane::ReadTrailerTail(bytes.last(morvane::TrailerTailSize));
        if (tail) {
            const auto files = (size - morvane::TrailerTailSize) / morvane::TrailerStampSize;
            auto stamps = morvane::ReadTrailerStamps(bytes, files);
            FUZZ_CHECK(!stamps || tail->count == files);
            if (stamps) {
                // What was read, written again, gives the same bytes.
                const std::string body = morvane::FormatTrailerBody(*stamps, tail->salt);
                FUZZ_CHECK(body.size() + tail->check.size() == size);
                FUZZ_CHECK(std::memcmp(body.data(), data, body.size()) == 0);
                for (const auto& stamp : *stamps)
                    FUZZ_CHECK(stamp.ownerMode <= 0700);
            }
        }
    }
    // Any count asked for never reads past the bytes.
    (void)morvane::ReadTrailerStamps(bytes, size % 7);
    return 0;
}
