#pragma once

#include "engine/ByteStream.h"
#include "engine/KeySchedule.h"

#include <cstdint>
#include <string_view>

namespace morvane {

enum class CipherMode { Encipher, Decipher };

// The size of the blocks a pass reads, ciphers and writes.
inline constexpr std::size_t PassBlockSize = 1 << 20;

// One pass of the cipher over `length` bytes from `source` into `sink`.  The schedule's counters
// are reset first; it is used up afterwards.  Progress counts whole records of 1000 bytes read:
// 0 first, then the whole part of (records / all whole records x 100).  A source that ends
// before `length` bytes is a failure.
Status RunCipherPass(KeySchedule& schedule, CipherMode mode, ByteSource& source, ByteSink& sink,
                     std::int64_t length, const ProgressObserver& observer);

// A pass from file to file; the output has the input's length and appears only when complete.
Status EncryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer = {});
Status DecryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer = {});

} // namespace morvane
