#pragma once

#include "cipher/CipherPath.h"
#include "cipher/KeySchedule.h"
#include "stream/ByteStream.h"

#include <cstdint>
#include <string_view>

namespace morvane
{

// The size of the blocks a pass reads, ciphers and writes.
inline constexpr std::size_t PassBlockSize = 1 << 20;

// How a pass runs.  The bytes are the same whatever is chosen.
struct PassOptions {
    CipherPath path = CipherPath::Best;
    // Threads that cipher: 0 for one per processor core, 1 for the calling thread alone.  The
    // source, the sink and the observer are always called from the calling thread, in order.
    unsigned threads = 0;
    std::size_t blockSize = PassBlockSize;
};

// One pass of the cipher over `length` bytes from `source` into `sink`.  The schedule's counters
// are reset first; it is used up afterwards.  Progress counts whole records of 1000 bytes read:
// 0 first, then the whole part of (records / all whole records x 100).  A source that ends
// before `length` bytes is a failure.
Status RunCipherPass(KeySchedule& schedule, CipherDirection mode, ByteSource& source,
                     ByteSink& sink, std::int64_t length, const ProgressObserver& observer);
Status RunCipherPass(KeySchedule& schedule, CipherDirection mode, ByteSource& source,
                     ByteSink& sink, std::int64_t length, const ProgressObserver& observer,
                     const PassOptions& options);

// A pass from file to file; the output has the input's length and appears only when complete.
Status EncryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer = {});
Status DecryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer = {});
Status EncryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer, const PassOptions& options);
Status DecryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer, const PassOptions& options);

} // namespace morvane
