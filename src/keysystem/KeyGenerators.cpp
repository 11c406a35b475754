#include "keysystem/KeyGenerators.h"

#include "common/FixedFolders.h"
#include "common/Numbers.h"
#include "keysystem/SystemFiles.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace morvane
{

namespace
{

// The whole part of u x range + 1: from 1 to range.
std::int64_t Draw(RandomSource& random, std::int64_t range)
{
    return static_cast<std::int64_t>(std::floor(random.Next() * static_cast<double>(range) + 1));
}

void AppendField(std::string& line, std::int64_t value, int width)
{
    char field[24];
    std::snprintf(field, sizeof field, "%0*lld", width, static_cast<long long>(value));
    line += field;
}

// Writes a file line by line through a large buffer, complete or not at all.
class LineWriter
{
public:
    static Result<LineWriter> Begin(const std::string& path)
    {
        auto file = platform::ReplacingFile::Begin(path, platform::Access::OwnerOnly);
        if (!file)
            return file.failure();
        return LineWriter(std::move(*file));
    }
    Status add(const std::string& line)
    {
        m_buffer += line;
        return m_buffer.size() >= (1 << 20) ? flush() : Status{};
    }
    Status commit()
    {
        if (Status flushed = flush(); !flushed)
            return flushed;
        return m_file.commit();
    }

private:
    explicit LineWriter(platform::ReplacingFile file) : m_file(std::move(file)) {}
    Status flush()
    {
        Status written = m_file.write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return written;
    }

    platform::ReplacingFile m_file;
    std::string m_buffer;
};

void Report(const PhaseProgress& progress, double done, double total)
{
    if (progress)
        progress(static_cast<int>(std::floor(100 * done / total)));
}

} // namespace

Key1Record BuildKey1Record(RandomSource& random, const platform::LocalTime& time)
{
    Key1Record table;
    std::iota(table.begin(), table.end(), 0);
    const int amounts[] = {time.hour + time.minute + time.second, time.hour + time.minute,
                           time.hour};
    for (int amount : amounts) {
        for (int n = 0; n < 500; ++n) {
            // Positions 1 to 255: the last position only ever moves by the rotations.
            const auto p = Draw(random, 255) - 1;
            const auto q = Draw(random, 255) - 1;
            std::swap(table[p], table[q]);
        }
        std::rotate(table.begin(), table.begin() + amount % 256, table.end());
    }
    return table;
}

std::string BuildKey2Line(RandomSource& random, std::int64_t depth)
{
    const auto rows = static_cast<std::size_t>(depth);
    std::vector<std::int64_t> order(rows);
    std::vector<std::int64_t> rotation(rows);
    for (std::size_t k = 0; k < rows; ++k) {
        order[k] = static_cast<std::int64_t>(k) + 1;
        rotation[k] = std::floor(random.Next() * 100) < 50 ? Draw(random, 100) : 0;
    }
    for (int n = 0; n < 500; ++n) {
        const auto p = Draw(random, depth) - 1;
        const auto q = Draw(random, depth) - 1;
        std::swap(order[p], order[q]);
    }
    std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(5 % rows), order.end());
    std::string line;
    line.reserve(10 * rows + 2);
    for (auto value : order)
        AppendField(line, value, 5);
    for (auto value : rotation)
        AppendField(line, value, 5);
    return line + "\r\n";
}

std::string BuildKey3Line(RandomSource& random, std::int64_t depth, KeyStyle style)
{
    const auto rows = static_cast<std::size_t>(depth);
    static constexpr int runLimits[] = {5, 25, 50};
    static constexpr int stepLimits[] = {10, 25, 50};
    const int runLimit = runLimits[static_cast<int>(style) - 1];
    const int stepLimit = stepLimits[static_cast<int>(style) - 1];
    std::vector<std::int64_t> direction(rows), firstRun(rows), secondRun(rows), step(rows);
    for (auto& flag : direction)
        flag = random.Next() * 50 < 25 ? 1 : 0;
    for (std::size_t k = 0; k < rows; ++k) {
        firstRun[k] = Draw(random, runLimit);
        secondRun[k] = Draw(random, runLimit);
    }
    for (auto& count : step)
        count = Draw(random, stepLimit);
    const std::int64_t shiftInterval = RoundHalfEven(random.Next() * 50 + 10);
    std::string line;
    line.reserve(12 * rows + 35);
    for (const auto* group : {&direction, &firstRun, &secondRun, &step}) {
        for (auto value : *group)
            AppendField(line, value, 3);
    }
    line += std::string(30, '0');
    AppendField(line, shiftInterval, 3);
    return line + "\r\n";
}

Result<std::vector<Key1Entry>> GenerateKey1Files(double count, std::int64_t depth,
                                                 RandomSource& random,
                                                 const std::function<platform::LocalTime()>& clock,
                                                 const PhaseProgress& progress)
{
    random.SeedRandom();
    std::vector<Key1Entry> entries;
    for (std::int64_t k = 1; k <= count; ++k) {
        const platform::LocalTime made = clock();
        entries.push_back(
            {Key1EntryName(k), "Binary",
             Key1Note(made.month, made.day, made.year, made.hour, made.minute, made.second)});
        auto file = LineWriter::Begin(std::string(SystemFolder) + Key1FileName(k));
        if (!file)
            return file.failure();
        for (std::int64_t r = 0; r < depth; ++r) {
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

Status WriteKey1Directory(std::vector<Key1Entry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Key1Entry& a, const Key1Entry& b) { return a.name < b.name; });
    return WriteKey1Directory(SystemPaths().k1Dat, entries);
}

Status GenerateKey2File(double count, std::int64_t depth, RandomSource& random,
                        const PhaseProgress& progress)
{
    random.SeedRandom();
    auto file = LineWriter::Begin(SystemPaths().k2Dat);
    if (!file)
        return file.failure();
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Status added = file->add(BuildKey2Line(random, depth)); !added)
            return added;
        Report(progress, static_cast<double>(i), count);
    }
    return file->commit();
}

Status GenerateKey3File(std::int64_t count, std::int64_t depth, KeyStyle style,
                        RandomSource& random, const PhaseProgress& progress)
{
    random.SeedRandom();
    auto file = LineWriter::Begin(SystemPaths().k3Bin);
    if (!file)
        return file.failure();
    if (count == 0)
        count = 1;
    for (std::int64_t i = 1; i <= count; ++i) {
        if (Status added = file->add(BuildKey3Line(random, depth, style)); !added)
            return added;
        Report(progress, static_cast<double>(i), static_cast<double>(count));
    }
    return file->commit();
}

} // namespace morvane
