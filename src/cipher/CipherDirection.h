#pragma once

namespace morvane
{

// Which way bytes go through the cipher.
enum class CipherDirection { Encipher, Decipher };

} // namespace morvane
