#pragma once

#include "keysystem/Key1Directory.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

inline constexpr const char* NoSystemText = "No System Present";

// The System that the files of the system folder describe.  A System counts as present while
// sysname.dat holds data; only then are its depth and key lists read.
struct SystemInPlace {
    bool present = false;
    std::string nameLine = NoSystemText; // "System " and the name
    // Rows of the key schedule; 0 when sysdepth.dat holds no number (every key is then refused).
    std::int32_t depth = 0;
    // The count on the first line of k1.dat.
    std::int32_t key1Count = 0;
    // The numbers of the k1.dat entries of type "Binary" that can be read.
    std::vector<std::string> key1Numbers;
    // Lines of k2.dat and k3.bin: the key boxes offer 1 to these.
    std::int64_t key2Records = 0;
    std::int64_t key3Records = 0;
};
SystemInPlace ReadSystemInPlace();

// Makes sure that k1.dat exists (a missing or empty one becomes the line "0") and answers what
// it holds.
Key1Directory EnsureKey1Directory();

// The lines of a text file, counted as TextLines counts them (CR LF, a lone CR or a lone LF ends
// a line; a last line without an end counts too), without reading the whole file at once, and
// no further than `atMost` lines.
std::int64_t CountFileLines(std::string_view path, std::int64_t atMost);

// Numbers read from the System files are held as 32-bit values: beyond that range they stop at
// its ends.
std::int32_t ClampToInt32(std::int64_t value);

// The most records of k2.dat and k3.bin that Create System writes.
inline constexpr std::int64_t MaxKey2Records = 9999;
inline constexpr std::int64_t MaxKey3Records = 32767;

} // namespace morvane
