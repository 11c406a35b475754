#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

// The terminal and file modes on Linux.
namespace morvane::platform::detail
{

bool StandardInputIsConsole()
{
    return ::isatty(STDIN_FILENO) == 1;
}

int ReadConsoleLineUnechoed(std::string_view prompt, std::size_t most, std::string& line,
                            bool& ended)
{
    termios before{};
    if (::tcgetattr(STDIN_FILENO, &before) != 0)
        return errno;
    termios unechoed = before;
    // ECHONL still shows the line break, so the next prompt starts on a line of its own.
    unechoed.c_lflag = (unechoed.c_lflag & ~static_cast<tcflag_t>(ECHO)) | ECHONL;
    // What was typed ahead was shown: it is dropped, not taken for the secret.
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &unechoed) != 0)
        return errno;
    // Shown only now, so that nothing typed in answer to it is echoed.
    for (std::size_t done = 0; done < prompt.size();) {
        const ssize_t written = ::write(STDERR_FILENO, prompt.data() + done, prompt.size() - done);
        if (written < 0 && errno != EINTR)
            break;
        done += written > 0 ? static_cast<std::size_t>(written) : 0;
    }
    line.clear();
    ended = false;
    int error = 0;
    while (true) {
        char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            ended = line.empty();
            break;
        }
        if (c == '\n')
            break;
        if (line.size() < most)
            line += c;
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &before);
    return error;
}

int OpenToOthers(NativeHandle handle, bool& open)
{
    struct stat info {
    };
    if (::fstat(Descriptor(handle), &info) != 0)
        return errno;
    open = (info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != ::geteuid();
    return 0;
}

} // namespace morvane::platform::detail
