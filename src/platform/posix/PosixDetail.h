#pragma once

// Helpers of the Linux host layer.

#include "platform/Detail.h"

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace morvane::platform::detail
{

// A handle of the layer as the descriptor it is on Linux.
inline int Descriptor(NativeHandle handle)
{
    return static_cast<int>(handle);
}

// An absolute host path with "." and ".." applied and no empty components, so that prefixes
// can be compared component by component.  A relative path is taken from the working folder.
std::string NormaliseLexically(std::string_view hostPath);

// The process's umask, read without changing it where the kernel allows.
mode_t CurrentUmask();

// The mode a new file is created with.
mode_t FileMode(Access access);

// Creates a new staged file with a unique name in the open folder `folder` and opens it for
// writing; its name goes to `name`.  The descriptor, or -1 with errno set.
int CreateStaged(int folder, Access access, std::string& name);

// Flushes an open folder's entries; 0 or errno.  One of the points the fault seam counts.
int FsyncFolder(int folder);

FileIdentity IdentityOfStat(const struct stat& info);

} // namespace morvane::platform::detail
