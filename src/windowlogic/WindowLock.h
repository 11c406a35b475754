#pragma once

#include "platform/Result.h"
#include "platform/RunLock.h"

namespace morvane
{

// One window per prefix: two windows on one prefix would each show marks and counts that the
// other's runs make stale.  The lock is on c:\brisel\hard\window.lock (owner-only), a file apart
// from the lock that Encrypt and Decrypt take, so that the window's own runs and morvane-cli's
// are not refused by it; it is held while the lock lives, and the system frees it when the
// process ends, however it ends.  Another Morvane holding it is the failure "Already Running";
// the lock file not opening is a failure of its own.
Result<platform::RunLock> TakeWindowLock();

} // namespace morvane
