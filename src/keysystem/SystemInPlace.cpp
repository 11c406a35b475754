#include "keysystem/SystemInPlace.h"

#include "common/FileHasData.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"
#include "keysystem/SystemWriteMark.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace morvane
{

SystemInPlace ReadSystemInPlace()
{
    const auto& paths = SystemPaths();
    SystemInPlace system;
    const std::optional<std::string> name = ReadSystemName(paths.sysName);
    // Until an interrupted Create or Restore is done again, there is no System to show or use.
    if (!name || SystemWriteInterrupted())
        return system;
    system.present = true;
    system.nameLine = "System " + *name;
    // A Create that stopped after writing the name leaves no depth: the System is shown all the
    // same, and a depth of 0 makes every key refused until the System is made whole.
    system.depth = ClampToInt32(ReadSystemDepth(paths.sysDepth).value_or(0));

    // The reading stops at the last complete entry, so a k1.dat holding fewer entries than its
    // count lists the ones that are there; the numbering stays that of the file.
    const Key1Directory directory = EnsureKey1Directory();
    system.key1Count = ClampToInt32(directory.count);
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        if (IsBinaryEntry(directory.entries[i]))
            system.key1Numbers.push_back(std::to_string(i + 1));
    }
    // A System restored from elsewhere may hold anything: the boxes offer no more records than
    // Create System ever writes (more can still be typed).
    if (FileHasData(paths.k2Dat))
        system.key2Records = CountFileLines(paths.k2Dat, MaxKey2Records);
    if (FileHasData(paths.k3Bin))
        system.key3Records = CountFileLines(paths.k3Bin, MaxKey3Records);
    return system;
}

Key1Directory EnsureKey1Directory()
{
    const auto& paths = SystemPaths();
    if (FileHasData(paths.k1Dat))
        return ReadKey1Directory(paths.k1Dat);
    // Nothing reports a failed write here: the directory is empty either way, and the next load
    // tries again.
    (void)platform::WriteWholeFile(paths.k1Dat, "0\r\n", platform::Access::OwnerOnly);
    return {};
}

std::int64_t CountFileLines(std::string_view path, std::int64_t atMost)
{
    auto file = platform::File::OpenRead(path);
    if (!file)
        return 0;
    std::array<char, 1 << 16> block;
    std::int64_t lines = 0;
    bool afterCr = false;  // a LF right after a CR ends no second line
    bool openLine = false; // bytes since the last line end
    while (lines < atMost) {
        auto read = file->read(block.data(), block.size());
        if (!read || *read == 0)
            break;
        for (std::size_t i = 0; i < *read && lines < atMost; ++i) {
            const char c = block[i];
            if (c == '\r' || (c == '\n' && !afterCr)) {
                ++lines;
                openLine = false;
            } else if (c != '\n') {
                openLine = true;
            }
            afterCr = c == '\r';
        }
    }
    return std::min(lines + (openLine ? 1 : 0), atMost);
}

std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace morvane
