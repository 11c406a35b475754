#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane
{

// Each run that may write a journal takes a new token, random, and leaves it in the run lock's
// file before it writes one (see RunLock::writeStamp).  Only the run after it finds that token
// there, so a journal is acted on only when it carries the token found: one that another run
// or anyone else left, or one from before tokens, is set aside (see FinishInterruptedWork).
inline constexpr std::size_t RunTokenLength = 32; // hexadecimal digits
std::string NewRunToken();

// Whether `text` is shaped as NewRunToken shapes a token; a journal's token is outside input.
bool IsRunToken(std::string_view text);

} // namespace morvane
