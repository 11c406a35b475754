/*
 * Generates the three key components of a new System and writes them to the system folder. Each
 * generator marks its phase on the random source, then builds records one at a time from that
 * source and hands each to a LineWriter. The LineWriter buffers the text and commits the replacing
 * file only after the last record, and a failed write or commit returns at once with its failure.
 * Key Component 1 makes one file per entry, each holding depth records of 256 bytes. Its entries
 * are passed separately to WriteSortedKey1Directory to make k1.dat.
 */
#include "keysystem/KeyGenerators.h"

#include "common/FixedFolders.h"
#include "common/Numbers.h"
#include "keysystem/SystemFiles.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace morvane
{

namespace
{

// The whole part of u x range + 1: from 1 to range.
std::int64_t Draw(RandomSource& random, std::int64_t range)
{
    // u lies in [0, 1), so u x range stays below range and the floor plus one gives 1 to range:
    // with range 255 and u = 0.5, floor(127.5 + 1) = 128.
    return static_cast<std::int64_t>(std::floor(random.next() * static_cast<double>(range) + 1));
}

// Writes a file line by line through a large buffer, complete or not at all.
class LineWriter
{
public:
    static Result<LineWriter> Begin(const std::string& path)
    {
        // The file is opened for owner-only access; if that fails, the failure is returned before
        // any buffer exists.
        auto file = platform::ReplacingFile::Begin(path, platform::Access::OwnerOnly);
        if (!file)
            return file.failure();
        return LineWriter(std::move(*file));
    }
    Status add(const std::string& line)
    {
        m_buffer += line;
        // Text is held until the buffer reaches 1 MiB (1 << 20 bytes), so most lines cost no
        // write; a flush writes the whole buffer, which may pass that size by part of one line.
        return m_buffer.size() >= (1 << 20) ? flush() : Status{};
    }
    Status commit()
    {
        // The remainder must be written before the commit, or the tail of the file would be lost.
        if (Status flushed = flush(); !flushed)
            return flushed;
        return m_file.commit();
    }

private:
    explicit LineWriter(platform::ReplacingFile file) : m_file(std::move(file)) {}
    Status flush()
    {
        Status written = m_file.write(m_buffer.data(), m_buffer.size());
        // The buffer is cleared whether or not the write succeeded.
        m_buffer.clear();
        return written;
    }

    platform::ReplacingFile m_file;
    std::string m_buffer;
};

void Report(const PhaseProgress& progress, double done, double total)
{
    // An empty callback is skipped. Percentages are floored: step 1 of 3 reports floor(100 x 1 /
    // 3) = 33.
    if (progress)
        progress(static_cast<int>(std::floor(100 * done / total)));
}

} // namespace

Key1Record BuildKey1Record(RandomSource& random, const platform::LocalTime& time)
{
    Key1Record table;
    // Starts as the identity table 0 to 255; exchanges and rotations only move entries, so the
    // record stays a permutation of the byte values.
    std::iota(table.begin(), table.end(), 0);
    // The time is read once per record. Each pass rotates by its amount modulo 256, so 14:30:20
    // gives 64, 44 and 14.
    const int amounts[] = {time.hour + time.minute + time.second, time.hour + time.minute,
                           time.hour};
    for (int amount : amounts) {
        for (int n = 0; n < 500; ++n) {
            // Positions 1 to 255: the last position only ever moves by the rotations.
            const auto p = Draw(random, 255) - 1;
            const auto q = Draw(random, 255) - 1;
            std::swap(table[p], table[q]);
        }
        // Making the element at position amount the new first one is a left rotation.
        std::rotate(table.begin(), table.begin() + amount % 256, table.end());
    }
    return table;
}

K2Record BuildKey2Record(RandomSource& random, std::int64_t depth)
{
    const auto rows = static_cast<std::size_t>(depth);
    K2Record record{std::vector<std::int32_t>(rows), std::vector<std::int32_t>(rows)};
    for (std::size_t k = 0; k < rows; ++k) {
        record.rowOrder[k] = static_cast<std::int32_t>(k + 1);
        // Each row draws a coin first (u x 100 floored below 50, that is u < 0.5), and only heads
        // draws a second number, so the number of draws per row varies.
        record.startRotation[k] =
            std::floor(random.next() * 100) < 50 ? static_cast<std::int32_t>(Draw(random, 100)) : 0;
    }
    // The order starts as 1 to D in turn, and exchanges keep it a permutation.
    auto& order = record.rowOrder;
    for (int n = 0; n < 500; ++n) {
        const auto p = Draw(random, depth) - 1;
        const auto q = Draw(random, depth) - 1;
        std::swap(order[p], order[q]);
    }
    // The rotation is 5 modulo the row count: with D = 3 the order turns left by 2, so [1, 2, 3]
    // would become [3, 1, 2].
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(5 % rows), order.end());
    return record;
}

K3Record BuildKey3Record(RandomSource& random, std::int64_t depth, KeyStyle style)
{
    const auto rows = static_cast<std::size_t>(depth);
    static constexpr int runLimits[] = {5, 25, 50};
    static constexpr int stepLimits[] = {10, 25, 50};
    // KeyStyle values 1 to 3 index the limits: Low gives runs of 1 to 5 and step counts of 1 to
    // 10, High gives runs and steps of 1 to 50.
    const int runLimit = runLimits[static_cast<int>(style) - 1];
    const int stepLimit = stepLimits[static_cast<int>(style) - 1];
    K3Record record{.direction = std::vector<std::int32_t>(rows),
                    .firstRun = std::vector<std::int32_t>(rows),
                    .secondRun = std::vector<std::int32_t>(rows),
                    .stepCount = std::vector<std::int32_t>(rows)};
    // Draws come in a fixed order: every row's direction first, then both runs row by row, then
    // every step count, then the interval.
    for (auto& flag : record.direction)
        flag = random.next() * 50 < 25 ? 1 : 0;
    for (std::size_t k = 0; k < rows; ++k) {
        record.firstRun[k] = static_cast<std::int32_t>(Draw(random, runLimit));
        record.secondRun[k] = static_cast<std::int32_t>(Draw(random, runLimit));
    }
    for (auto& count : record.stepCount)
        count = static_cast<std::int32_t>(Draw(random, stepLimit));
    // u x 50 + 10 lies in [10, 60), and rounding half to even can carry the top of that range to
    // 60.
    record.shiftInterval = static_cast<std::int32_t>(RoundHalfEven(random.next() * 50 + 10));
    return record;
}

Result<std::vector<Key1Entry>> GenerateKey1Files(double count, std::int64_t depth,
                                                 RandomSource& random,
                                                 const std::function<platform::LocalTime()>& clock,
                                                 const PhaseProgress& progress)
{
    random.seedRandom();
    std::vector<Key1Entry> entries;
    // count is a double, so a fractional count makes only its whole number of files: 2.5 gives
    // files 1 and 2.
    for (std::int64_t k = 1; k <= count; ++k) {
        const platform::LocalTime made = clock();
        // The entry is recorded before its file is written; a failed write returns the failure and
        // drops every entry made so far.
        entries.push_back(
            {Key1EntryName(k), "Binary",
             Key1Note(made.month, made.day, made.year, made.hour, made.minute, made.second)});
        auto file = LineWriter::Begin(std::string(SystemFolder) + Key1FileName(k));
        if (!file)
            return file.failure();
        for (std::int64_t r = 0; r < depth; ++r) {
            // The clock is read again for every record, so each record of a file is rotated by the
            // time it was built.
            const Key1Record record = BuildKey1Record(random, clock());
            if (Status added = file->add(std::string(record.begin(), record.end())); !added)
                return added.failure();
        }
        if (Status written = file->commit(); !written)
            return written.failure();
        Report(progress, static_cast<double>(k), count);
    }
    return entries;
}

Status WriteSortedKey1Directory(std::vector<Key1Entry> entries)
{
    // The sort is stable, so entries with equal names keep the order they were made in.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Key1Entry& a, const Key1Entry& b) { return a.name < b.name; });
    return WriteKey1Directory(SystemPaths().k1Dat, entries);
}

Status GenerateKey2File(double count, std::int64_t depth, RandomSource& random,
                        const PhaseProgress& progress)
{
    random.seedRandom();
    auto file = LineWriter::Begin(SystemPaths().k2Dat);
    if (!file)
        return file.failure();
    // A count below 1 writes no record but still commits an empty k2.dat.
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Status added = file->add(FormatK2Record(BuildKey2Record(random, depth))); !added)
            return added;
        Report(progress, static_cast<double>(i), count);
    }
    return file->commit();
}

Status GenerateKey3File(std::int64_t count, std::int64_t depth, KeyStyle style,
                        RandomSource& random, const PhaseProgress& progress)
{
    random.seedRandom();
    auto file = LineWriter::Begin(SystemPaths().k3Bin);
    if (!file)
        return file.failure();
    if (count == 0)
        count = 1;
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Status added = file->add(FormatK3Record(BuildKey3Record(random, depth, style))); !added)
            return added;
        Report(progress, static_cast<double>(i), static_cast<double>(count));
    }
    return file->commit();
}

} // namespace morvane
