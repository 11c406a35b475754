/*
 * Builds small Systems for tests from a seeded mt19937, so the same seed writes the same key
 * files. WriteTestSystem draws from one generator in a fixed order: every K1 table, then the K2
 * records, then the K3 records. Changing any count or the depth therefore changes every later
 * draw. The Write helpers format through the program's own formatters into the current prefix's
 * system folder, and WriteDepth first makes sure the fixed folders exist. LoadedKeyMaterial loads
 * keys the way a run does and keeps each result alive.
 */
#include "support/TestSystem.h"

#include "common/FixedFolders.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/KeyLoader.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <numeric>

namespace morvane::test
{

namespace
{

int Uniform(std::mt19937& random, int low, int high)
{
    // uniform_int_distribution includes both ends, so Uniform(random, 1, 100) can give both 1 and
    // 100.
    return std::uniform_int_distribution<int>(low, high)(random);
}

void WriteOrFail(const std::string& path, const std::string& bytes)
{
    const Status written = platform::WriteWholeFile(path, bytes);
    // ASSERT_TRUE returns only from this helper, so a failed write marks the test failed while the
    // caller carries on.
    ASSERT_TRUE(written.ok()) << written.failure().text;
}

} // namespace

K1Table RandomPermutation(std::mt19937& random)
{
    K1Table table;
    // iota and then shuffle put each byte value from 0 to 255 in the table exactly once.
    std::iota(table.begin(), table.end(), 0);
    std::shuffle(table.begin(), table.end(), random);
    return table;
}

K2Record RandomK2Record(int depth, std::mt19937& random)
{
    K2Record record;
    record.rowOrder.resize(static_cast<std::size_t>(depth));
    // Row orders run from 1 to depth, not from 0: a depth of 3 gives a shuffle of {1, 2, 3}.
    std::iota(record.rowOrder.begin(), record.rowOrder.end(), 1);
    std::shuffle(record.rowOrder.begin(), record.rowOrder.end(), random);
    for (int k = 0; k < depth; ++k)
        record.startRotation.push_back(Uniform(random, 0, 1) ? Uniform(random, 1, 100) : 0);
    return record;
}

K3Record RandomK3Record(int depth, int maxRun, int maxStep, std::mt19937& random)
{
    K3Record record;
    for (int k = 0; k < depth; ++k) {
        record.direction.push_back(Uniform(random, 0, 1));
        record.firstRun.push_back(Uniform(random, 1, maxRun));
        record.secondRun.push_back(Uniform(random, 1, maxRun));
        record.stepCount.push_back(Uniform(random, 1, maxStep));
    }
    // The shift interval is drawn once per record, after all the rows, from 10 to 60.
    record.shiftInterval = Uniform(random, 10, 60);
    return record;
}

K3Record UniformK3Record(int depth, int direction, int firstRun, int secondRun, int step,
                         int shiftInterval)
{
    const auto rows = static_cast<std::size_t>(depth);
    return K3Record{std::vector<std::int32_t>(rows, direction),
                    std::vector<std::int32_t>(rows, firstRun),
                    std::vector<std::int32_t>(rows, secondRun),
                    std::vector<std::int32_t>(rows, step), shiftInterval};
}

void WriteDepth(int depth)
{
    ASSERT_TRUE(EnsureFixedFolders().ok());
    ASSERT_TRUE(WriteSystemDepth(SystemPaths().sysDepth, depth).ok());
}

void WriteK1File(int number, const std::vector<K1Table>& records)
{
    std::string bytes;
    for (const auto& record : records)
        bytes.append(record.begin(), record.end());
    WriteOrFail(std::string(SystemFolder) + Key1FileName(number), bytes);
}

void WriteK2Records(const std::vector<K2Record>& records)
{
    std::string bytes;
    for (const auto& record : records)
        bytes += FormatK2Record(record);
    WriteOrFail(SystemPaths().k2Dat, bytes);
}

void WriteK3Records(const std::vector<K3Record>& records)
{
    std::string bytes;
    for (const auto& record : records)
        bytes += FormatK3Record(record);
    WriteOrFail(SystemPaths().k3Bin, bytes);
}

void WriteTestSystem(const TestSystem& system)
{
    std::mt19937 random(system.seed);
    WriteDepth(system.depth);
    ASSERT_TRUE(WriteSystemName(SystemPaths().sysName, "Test").ok());
    std::vector<Key1Entry> entries;
    for (int n = 1; n <= system.key1Files; ++n) {
        std::vector<K1Table> records;
        for (int r = 0; r < system.depth; ++r)
            records.push_back(RandomPermutation(random));
        WriteK1File(n, records);
        // Every entry gets the same fixed note, so the directory that is written does not depend
        // on the clock.
        entries.push_back({Key1EntryName(n), "Binary", Key1Note(12, 11, 2001, 22, 15, 7)});
    }
    ASSERT_TRUE(WriteKey1Directory(SystemPaths().k1Dat, entries).ok());
    std::vector<K2Record> k2;
    for (int n = 0; n < system.k2Records; ++n)
        k2.push_back(RandomK2Record(system.depth, random));
    WriteK2Records(k2);
    std::vector<K3Record> k3;
    for (int n = 0; n < system.k3Records; ++n)
        k3.push_back(RandomK3Record(system.depth, system.maxRun, system.maxStep, random));
    WriteK3Records(k3);
}

const KeyMaterial& LoadedKeyMaterial(const KeyTexts& keys, int depth)
{
    // A deque keeps its earlier elements in place when emplace_back adds one, so each reference
    // handed out stays valid for the rest of the test program.
    static std::deque<KeyMaterial> loaded;
    auto material = LoadCheckedKeyMaterial(keys, depth, CipherDirection::Encipher);
    EXPECT_TRUE(material) << (material ? "" : material.failure().text);
    // A refused load still returns a reference, to an empty KeyMaterial, after marking the test
    // failed.
    return loaded.emplace_back(material ? std::move(*material) : KeyMaterial{});
}

} // namespace morvane::test
