#pragma once

#include "cipher/KeyMaterial.h"
#include "cipher/KeySchedule.h"
#include "keysystem/KeyComponents.h"
#include "platform/Result.h"

#include <cstdint>

namespace morvane
{

// Reads what the key components name from the System's files: the Key Component 2 record (row
// orders, start rotations), the Key Component 3 record (directions, runs, step counts, shift
// interval) and every row's table from the K1 file.  Texts are read as the number of a text; a
// number that names no whole record, a record that is cut short or holds anything but digits
// where it is read, row orders outside the K1 file and K1 records that are not permutations of
// the 256 byte values are refused before anything else is read.  `refusalWording` only chooses
// how the refusal is worded.
Result<KeyMaterial> LoadKeyMaterial(const KeyTexts& keys, std::int64_t depth,
                                    CipherDirection refusalWording);

// Checks the key components, then loads the material they name from a System of the given depth
// (what a schedule and a container's check are made from).  Every refusal carries the key-check
// message of the component at fault (a depth outside 3 to 65535 refuses Key Component 1).
Result<KeyMaterial> LoadCheckedKeyMaterial(const KeyTexts& keys, std::int64_t depth,
                                           CipherDirection direction);

// Checks the key components, then builds a schedule for a System of the given depth, ready for
// one pass.  Every refusal carries the key-check message of the component at fault (a depth
// outside 3 to 65535 refuses Key Component 1).
Result<KeySchedule> BuildKeySchedule(const KeyTexts& keys, std::int64_t depth,
                                     CipherDirection direction);

} // namespace morvane
