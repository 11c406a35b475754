#pragma once

#include <functional>

namespace morvane::ui
{

// The keys that window logic acts on.  A toolkit's adapter reports these (whatever modifier is
// held) and leaves every other key to the control.
enum class Key { Enter, Delete, Escape, F5 };

// Receives a key pressed in a control; answers whether it took the key, in which case the
// control does nothing more with it.
using KeyHandler = std::function<bool(Key)>;

} // namespace morvane::ui
