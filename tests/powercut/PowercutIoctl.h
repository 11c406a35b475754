// The request by which the syncfs shim tells the power-cut file system that the program flushed
// the whole file system: the kernel does not pass syncfs on to a FUSE server.
#pragma once

#include <sys/ioctl.h>

#define POWERCUT_SYNCFS _IO('P', 1)
