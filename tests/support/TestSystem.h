#pragma once

#include "cipher/KeyMaterial.h"
#include "keysystem/KeyComponents.h"
#include "keysystem/KeyRecords.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace morvane::test
{

using K1Table = std::array<std::uint8_t, 256>;

// A random but well-formed System written into the system folder of the current prefix.
struct TestSystem {
    int depth = 20;
    int key1Files = 2;
    int k2Records = 3;
    int k3Records = 3;
    int maxRun = 50; // High style
    int maxStep = 50;
    std::uint32_t seed = 1;
};

void WriteTestSystem(const TestSystem& system);

// What the key components name in the System of the current prefix, loaded as a run loads it
// (a refusal fails the test).  It stays for the rest of the test program, as the folder tasks
// that refer to it need.
const KeyMaterial& LoadedKeyMaterial(const KeyTexts& keys, int depth);

// Pieces for hand-made Systems.
K2Record RandomK2Record(int depth, std::mt19937& random);
K3Record RandomK3Record(int depth, int maxRun, int maxStep, std::mt19937& random);
K1Table RandomPermutation(std::mt19937& random);
void WriteDepth(int depth);
void WriteK1File(int number, const std::vector<K1Table>& records);
void WriteK2Records(const std::vector<K2Record>& records);
void WriteK3Records(const std::vector<K3Record>& records);

// A K3 record whose rows all have the same numbers.
K3Record UniformK3Record(int depth, int direction, int firstRun, int secondRun, int step,
                         int shiftInterval);

} // namespace morvane::test
