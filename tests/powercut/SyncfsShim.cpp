// Preloaded into the program under test: after a syncfs that succeeded, tells the power-cut file
// system about it (an ioctl that any other file system refuses, and that is ignored then).

#include "PowercutIoctl.h"

#include <dlfcn.h>
#include <unistd.h>

extern "C" int syncfs(int fd)
{
    using Syncfs = int (*)(int);
    static const auto real = reinterpret_cast<Syncfs>(::dlsym(RTLD_NEXT, "syncfs"));
    const int result = real(fd);
    if (result == 0)
        (void)::ioctl(fd, POWERCUT_SYNCFS);
    return result;
}
