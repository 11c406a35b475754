/*
 * Reads and writes k1.dat, the directory of Key Component 1 files, and builds the names and notes
 * of its entries. The file holds a count line, then three lines per entry.
 */
#include "keysystem/Key1Directory.h"

#include "common/Numbers.h"
#include "common/TextLines.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <cstdio>

namespace morvane
{

Key1Directory ReadKey1Directory(std::string_view path)
{
    Key1Directory directory;
    // 500 entries of a few dozen bytes each.
    auto text = platform::ReadWholeFile(path, 1 << 20);
    // A missing file gives an empty directory with no problem; only a file that exists but cannot
    // be read records one.
    if (!text) {
        if (platform::FileExists(path))
            directory.problem = text.failure().text;
        return directory;
    }
    const auto lines = TextLines(*text);
    if (lines.empty())
        return directory;
    directory.count = NumberOfFirstField(lines[0]);
    // Every line is read as one field: the text up to a comma, leading blanks skipped.
    auto field = [&](std::size_t i) { return std::string(FirstField(lines[i])); };
    // An entry needs all three of its lines; a file that ends early holds fewer entries.
    const std::int64_t complete = (static_cast<std::int64_t>(lines.size()) - 1) / 3;
    // The first line is the count, so eight lines hold (8 - 1) / 3 = 2 whole entries. The list is
    // capped at the count, at those whole entries and at the capacity of 500; a negative count
    // reads none.
    const std::int64_t available =
        std::min({directory.count, complete, static_cast<std::int64_t>(Key1DirectoryCapacity)});
    for (std::int64_t n = 0; n < available; ++n) {
        const auto first = static_cast<std::size_t>(3 * n + 1);
        directory.entries.push_back({field(first), field(first + 1), field(first + 2)});
    }
    return directory;
}

Status WriteKey1Directory(std::string_view path, const std::vector<Key1Entry>& entries)
{
    std::string text = PrintedNumber(static_cast<std::int64_t>(entries.size()));
    for (const auto& entry : entries)
        text += JoinLines({entry.name, entry.type, entry.note});
    return platform::WriteWholeFile(path, text, platform::Access::OwnerOnly);
}

bool IsBinaryEntry(const Key1Entry& entry)
{
    return entry.type.find("Binary") != std::string::npos;
}

std::string Key1EntryName(std::int64_t number)
{
    // Only numbers below 10 get the zero, so 3 and 12 both give four characters.
    return (number < 10 ? "K10" : "K1") + std::to_string(number);
}

std::string Key1FileName(std::int64_t number)
{
    return Key1EntryName(number) + ".bin";
}

std::string Key1Note(int month, int day, int year, int hour, int minute, int second)
{
    char note[64];
    std::snprintf(note, sizeof note, "Generated on %02d-%02d-%04d at %02d:%02d:%02d", month, day,
                  year, hour, minute, second);
    return note;
}

} // namespace morvane
