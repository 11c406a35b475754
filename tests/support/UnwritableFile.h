#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace morvane::test
{

// A new file at a host path that no one can open for writing while this stands, the superuser
// included, though it may be renamed and deleted: on POSIX hosts a copy of a program that is
// running (sleep), on Windows a file held open that shares no writing.
class UnwritableFile
{
public:
    explicit UnwritableFile(std::string hostPath) : m_path(std::move(hostPath))
    {
#ifdef _WIN32
        std::ofstream(m_path, std::ios::binary) << "shared for reading only";
        // Opened sharing reading and deleting but not writing: no one else may write it, which
        // holds for an administrator too (a read-only file would not).
        m_handle = ::CreateFileW(std::filesystem::path(m_path).wstring().c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
#else
        std::filesystem::copy_file("/bin/sleep", m_path);
        char name[] = "sleep";
        char seconds[] = "600";
        char* argv[] = {name, seconds, nullptr};
        if (::posix_spawn(&m_pid, m_path.c_str(), nullptr, nullptr, argv, environ) != 0)
            m_pid = -1;
#endif
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;
    ~UnwritableFile()
    {
#ifdef _WIN32
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
#else
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
#endif
    }

private:
    std::string m_path;
#ifdef _WIN32
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    pid_t m_pid = -1;
#endif
};

} // namespace morvane::test
