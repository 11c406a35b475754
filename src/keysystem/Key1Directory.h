#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// One entry of k1.dat: a Key Component 1 file's name ("K101"), its type and a note.
struct Key1Entry {
    std::string name;
    std::string type;
    std::string note;
};

inline constexpr int Key1DirectoryCapacity = 500;

// k1.dat as read: the count on its first line and the entries that follow it, at most `count`
// of them (fewer when the file ends early).
struct Key1Directory {
    std::int64_t count = 0;
    std::vector<Key1Entry> entries;
    // Why a k1.dat that is there could not be read (count and entries are then none); empty
    // when it was read or is missing.
    std::string problem = {};
};

Key1Directory ReadKey1Directory(std::string_view path);
// Writes the count as a printed number and three lines per entry.
Status WriteKey1Directory(std::string_view path, const std::vector<Key1Entry>& entries);

// An entry counts as a Key Component 1 file only when its type contains "Binary".
bool IsBinaryEntry(const Key1Entry& entry);

// "K1" and the number, with a leading zero below 10: 3 -> "K103", 12 -> "K112".
std::string Key1EntryName(std::int64_t number);
// The K1 file of an entry: its name and ".bin".
std::string Key1FileName(std::int64_t number);

// "Generated on mm-dd-yyyy at hh:mm:ss".
std::string Key1Note(int month, int day, int year, int hour, int minute, int second);

} // namespace morvane
