#pragma once

// The Linux backend of the host layer, and what it means on this host:
// - Handles are file descriptors.  Host paths are absolute paths ("/x"); texts and names are the
//   host's bytes, UTF-8 by convention, and letter case tells names apart (ASCII letters only are
//   ever folded, to match a drive path's component without regard to case).
// - A prefix's dosdevices/ holds one symbolic link per drive, named by its lower-case letter and
//   a colon ("c:"), whose target is the drive's root; its label file is "c:.label".  The prefix
//   is BRISEL_PREFIX, else ${XDG_DATA_HOME:-$HOME/.local/share}/brisel; the default z: is "/".
// - An open folder is a descriptor opened one component at a time, from the drive's root (a
//   link by design) on without following a link; files are opened, created, renamed, deleted
//   and flushed relative to it, so that its path leading elsewhere later changes nothing.
// - Owner-only files are 0600 and folders 0700; the others as the umask allows.
// - Hidden: the name starts with '.'.  Special: anything that is neither a regular file nor a
//   folder (symbolic links, devices, sockets, pipes); /proc, /sys, /dev and /run at the root are
//   pseudo file systems.  A name holding '\' is unnamable: no drive path can carry it.
// - Drive types from the root's file system (statfs): tmpfs/ramfs -> RamDisk; nfs, cifs, smb,
//   sshfs and other network file systems -> Remote; iso9660/udf -> CdRom; a root under /media or
//   /run/media -> Removable; everything else -> Fixed.
// - The host's own folders: /bin, /boot, /dev, /etc, /lib*, /proc, /run, /sbin, /sys, /usr and
//   /var; a path is inside a folder once both have their links resolved.
// - Random bytes from getrandom; the run lock is flock; the regional settings are the
//   environment's locale (LC_ALL, LC_NUMERIC, LANG); the fault seam kills with SIGKILL.

#include "platform/Detail.h"

#include <dirent.h>
#include <functional>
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

// The answer of a call that gives a descriptor: 0 with the handle, or errno.
int Opened(int fd, NativeHandle& handle);
// Opens `path` (relative to the folder descriptor `folder`, or AT_FDCWD) for reading or writing,
// not held up by a pipe put where a plain file was expected (Describe then tells it); calls on a
// plain file block as ever.
int OpenWithoutWaiting(int folder, const char* path, Intent intent, int flags);

// An absolute host path with "." and ".." applied and no empty components, so that prefixes
// can be compared component by component.  A relative path is taken from the working folder.
std::string NormaliseLexically(std::string_view hostPath);

// The mode a new file is created with.
mode_t FileMode(Access access);

// The kind of entry a mode is.
EntryKind KindOf(mode_t mode);
// Calls `visit` for every entry of a listing but "." and "..", and closes the listing; nothing
// for no listing.
void VisitEntries(DIR* dir, const std::function<void(const FolderEntry&)>& visit);

FileIdentity IdentityOfStat(const struct stat& info);

} // namespace morvane::platform::detail
