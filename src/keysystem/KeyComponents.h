#pragma once

#include "cipher/CipherDirection.h"
#include "platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane
{

// The three key components as the user typed or picked them: the number of a K1 file, a record
// number of k2.dat and one of k3.bin.
struct KeyTexts {
    std::string key1;
    std::string key2;
    std::string key3;
};

enum class KeyComponent { One, Two, Three };

// The message that refuses a key component, worded for encrypting or decrypting.
Failure KeyRefusal(KeyComponent component, CipherDirection refusalWording);

// The K1 file that a Key Component 1 text names: a text holding a full stop is a path typed by
// the user; otherwise the numbered file in the system folder ("3" -> ...\K103.bin).
std::string Key1FilePath(std::string_view text);

// The checks made before any key is loaded, in their order; the first that fails refuses.
Status CheckKeyComponents(const KeyTexts& keys, CipherDirection direction);

// The records of k2.dat and k3.bin that the System in place offers as Key Components 2 and 3.
struct KeyRecordCounts {
    std::int64_t key2 = 0;
    std::int64_t key3 = 0;
};

// The checks of CheckKeyComponents, and with them that Key Components 2 and 3 are whole numbers
// naming records the System holds.  A refusal of either gives the valid range after its message
// ("Key Component 2 is Invalid.  It must be a number from 1 to 240.").
Status CheckKeysAgainstSystem(const KeyTexts& keys, const KeyRecordCounts& records,
                              CipherDirection direction);

} // namespace morvane
