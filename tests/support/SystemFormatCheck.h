#pragma once

#include "support/TestHost.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// A check of a created System's files made straight from their byte layout, sharing no code with
// the program's readers and writers, so that the two cannot agree on a mistake.
namespace morvane::test
{

struct SystemShape {
    std::string name;
    int depth = 20;
    int key1Files = 10; // at most 99: the names then stand in numeric order
    int key2Records = 1000;
    int key3Records = 1000;
    int maxRun = 5;
    int maxStep = 10;
};

// What the checked values covered, to see that the generators use their whole ranges.
struct SystemTally {
    long rotations = 0;     // start rotations seen
    long zeroRotations = 0; // of them 0
    std::set<int> rotationValues, directions, runs, steps, shifts;
};

namespace format_check
{

inline std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The decimal value of a field of digits only, or -1.
inline int Digits(std::string_view field)
{
    if (field.empty() ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int value = 0;
    for (char c : field)
        value = value * 10 + (c - '0');
    return value;
}

inline std::string Key1Name(int number)
{
    return (number < 10 ? "K10" : "K1") + std::to_string(number);
}

// Splits a text whose every line ends in CR LF; false when it does not end so or holds a lone
// CR or LF.
inline bool CrLfLines(const std::string& text, std::vector<std::string>& lines)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            return false;
        lines.push_back(text.substr(start, end - start));
        if (lines.back().find_first_of("\r\n") != std::string::npos)
            return false;
        start = end + 2;
    }
    return true;
}

} // namespace format_check

// Checks every file of a System folder (a host path) against the shape it was created with.
inline SystemTally CheckSystemFormat(const std::filesystem::path& folder, const SystemShape& shape)
{
    using namespace format_check;
    SystemTally tally;
    const int d = shape.depth;

    std::set<std::string> expectedNames = {"sysname.dat", "sysdepth.dat", "k1.dat", "k2.dat",
                                           "k3.bin"};
    for (int n = 1; n <= shape.key1Files; ++n)
        expectedNames.insert(Key1Name(n) + ".bin");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
        EXPECT_TRUE(IsOwnerOnly(entry.path().generic_string()))
            << entry.path() << " is open to others";
    }
    EXPECT_EQ(names, expectedNames);

    EXPECT_EQ(Read(folder / "sysname.dat"), shape.name + "\r\n");
    EXPECT_EQ(Read(folder / "sysdepth.dat"), " " + std::to_string(d) + " \r\n");

    // k1.dat: the count as a printed number, then name, type and note of every entry.
    std::vector<std::string> k1;
    EXPECT_TRUE(CrLfLines(Read(folder / "k1.dat"), k1)) << "k1.dat line ends";
    if (k1.size() != static_cast<std::size_t>(1 + 3 * shape.key1Files)) {
        ADD_FAILURE() << "k1.dat holds " << k1.size() << " lines";
    } else {
        EXPECT_EQ(k1[0], " " + std::to_string(shape.key1Files) + " ");
        const std::regex note(
            "Generated on (\\d\\d)-(\\d\\d)-(\\d{4}) at (\\d\\d):(\\d\\d):(\\d\\d)");
        for (int n = 1; n <= shape.key1Files; ++n) {
            EXPECT_EQ(k1[3 * n - 2], Key1Name(n));
            EXPECT_EQ(k1[3 * n - 1], "Binary");
            std::smatch parts;
            if (!std::regex_match(k1[3 * n], parts, note)) {
                ADD_FAILURE() << "note of entry " << n << ": " << k1[3 * n];
                continue;
            }
            const int month = std::stoi(parts[1]), day = std::stoi(parts[2]);
            const int hour = std::stoi(parts[4]), minute = std::stoi(parts[5]),
                      second = std::stoi(parts[6]);
            EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 &&
                        minute <= 59 && second <= 60)
                << k1[3 * n];
        }
    }

    // K1 files: `depth` records of 256 bytes, each holding every byte value once.
    for (int n = 1; n <= shape.key1Files; ++n) {
        const std::string bytes = Read(folder / (Key1Name(n) + ".bin"));
        if (bytes.size() != 256u * d) {
            ADD_FAILURE() << Key1Name(n) << ".bin holds " << bytes.size() << " bytes";
            continue;
        }
        for (int r = 0; r < d; ++r) {
            std::vector<bool> seen(256, false);
            for (int i = 0; i < 256; ++i)
                seen[static_cast<unsigned char>(bytes[256 * r + i])] = true;
            if (std::count(seen.begin(), seen.end(), true) != 256) {
                ADD_FAILURE() << Key1Name(n) << " record " << r + 1 << " is no permutation";
                break;
            }
        }
    }

    // k2.dat: per line D row orders (a permutation of 1 to D) and D start rotations (0 or 1 to
    // 100), five digits each, then CR LF.
    std::vector<std::string> k2;
    EXPECT_TRUE(CrLfLines(Read(folder / "k2.dat"), k2)) << "k2.dat line ends";
    EXPECT_EQ(k2.size(), static_cast<std::size_t>(shape.key2Records));
    for (std::size_t line = 0; line < k2.size(); ++line) {
        if (k2[line].size() != 10u * d) {
            ADD_FAILURE() << "k2.dat line " << line + 1 << " is " << k2[line].size() << " long";
            break;
        }
        std::vector<int> order;
        bool good = true;
        for (int k = 0; k < d; ++k) {
            order.push_back(Digits(std::string_view(k2[line]).substr(5 * k, 5)));
            const int rotation = Digits(std::string_view(k2[line]).substr(5 * d + 5 * k, 5));
            good = good && rotation >= 0 && rotation <= 100;
            ++tally.rotations;
            tally.zeroRotations += rotation == 0;
            if (rotation > 0)
                tally.rotationValues.insert(rotation);
        }
        std::sort(order.begin(), order.end());
        for (int k = 0; k < d; ++k)
            good = good && order[k] == k + 1;
        if (!good) {
            ADD_FAILURE() << "k2.dat line " << line + 1 << ": " << k2[line];
            break;
        }
    }

    // k3.bin: per line D directions, D first runs, D second runs, D step counts (three digits
    // each), ten reserved fields of 000, the shift interval, then CR LF.
    std::vector<std::string> k3;
    EXPECT_TRUE(CrLfLines(Read(folder / "k3.bin"), k3)) << "k3.bin line ends";
    EXPECT_EQ(k3.size(), static_cast<std::size_t>(shape.key3Records));
    for (std::size_t line = 0; line < k3.size(); ++line) {
        const std::string_view text = k3[line];
        if (text.size() != 12u * d + 33) {
            ADD_FAILURE() << "k3.bin line " << line + 1 << " is " << text.size() << " long";
            break;
        }
        auto field = [&](int group, int k) { return Digits(text.substr(3 * (group * d + k), 3)); };
        bool good = text.substr(12 * d, 30) == std::string(30, '0');
        for (int k = 0; k < d; ++k) {
            const int direction = field(0, k), first = field(1, k), second = field(2, k),
                      step = field(3, k);
            good = good && (direction == 0 || direction == 1) && first >= 1 &&
                   first <= shape.maxRun && second >= 1 && second <= shape.maxRun && step >= 1 &&
                   step <= shape.maxStep;
            tally.directions.insert(direction);
            tally.runs.insert(first);
            tally.runs.insert(second);
            tally.steps.insert(step);
        }
        const int shift = Digits(text.substr(12 * d + 30, 3));
        good = good && shift >= 10 && shift <= 60;
        tally.shifts.insert(shift);
        if (!good) {
            ADD_FAILURE() << "k3.bin line " << line + 1 << ": " << text;
            break;
        }
    }
    return tally;
}

// The set of 1 to n, to compare with what a tally covered.
inline std::set<int> Range(int from, int to)
{
    std::set<int> values;
    for (int n = from; n <= to; ++n)
        values.insert(n);
    return values;
}

} // namespace morvane::test
