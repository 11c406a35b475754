#pragma once

#include "keysystem/Key1Directory.h"
#include "keysystem/KeyRecords.h"
#include "keysystem/RandomSource.h"
#include "platform/Clock.h"
#include "platform/Result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvane
{

// The three generators of Create System.  Each draws from the source in a fixed order; the
// formats are those the key schedule reads.

enum class KeyStyle { Low = 1, Medium = 2, High = 3 };

using Key1Record = std::array<std::uint8_t, 256>;

// One K1 record: the byte values in order, then three passes of 500 exchanges of two positions
// from 1 to 255, each pass followed by a left rotation by H + M + S, H + M and H of the time.
Key1Record BuildKey1Record(RandomSource& random, const platform::LocalTime& time);
// One k2.dat record: a permutation of 1 to D (500 exchanges, then a left rotation by 5) and the
// start rotations (half of them 0, the others 1 to 100).
K2Record BuildKey2Record(RandomSource& random, std::int64_t depth);
// One k3.bin record: directions, two runs and step counts per row within the style's limits,
// and a shift interval of 10 to 60.
K3Record BuildKey3Record(RandomSource& random, std::int64_t depth, KeyStyle style);

// Whole percentages of a phase, as it goes.
using PhaseProgress = std::function<void(int)>;

// The files are written record by record, k2.dat and k3.bin through FormatK2Record and
// FormatK3Record.

// Writes K101.bin and on (count files of `depth` records) and answers the directory entries,
// in the order made.  The clock is read for every record and every entry.
Result<std::vector<Key1Entry>> GenerateKey1Files(double count, std::int64_t depth,
                                                 RandomSource& random,
                                                 const std::function<platform::LocalTime()>& clock,
                                                 const PhaseProgress& progress);
// The System's k1.dat from the entries, sorted by name (character codes).
Status WriteSortedKey1Directory(std::vector<Key1Entry> entries);
Status GenerateKey2File(double count, std::int64_t depth, RandomSource& random,
                        const PhaseProgress& progress);
// A count of 0 makes one record; a negative count an empty file.
Status GenerateKey3File(std::int64_t count, std::int64_t depth, KeyStyle style,
                        RandomSource& random, const PhaseProgress& progress);

} // namespace morvane
