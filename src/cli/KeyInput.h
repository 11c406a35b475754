#pragma once

#include "cli/Arguments.h"
#include "cli/CliContext.h"
#include "keysystem/KeyComponents.h"
#include "platform/Result.h"

namespace morvane::cli
{

// The key components of a command, from wherever they were given: --key1, --key2 and --key3
// (which every user of the host can read while the command runs); --keys-from FILE, a file only
// its owner may open, or --keys-from - for standard input, holding them one to a line; or else,
// on a terminal, typed at a prompt without being shown.
Result<KeyTexts> GatherKeys(const Context& context, const Arguments& arguments);

} // namespace morvane::cli
