#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace morvane::test
{

// A new file at a host path that no one can open for writing while this stands, the superuser
// included, though it may be renamed and deleted: on POSIX hosts a copy of a program that is
// running (sleep), on Windows a read-only file.
class UnwritableFile
{
public:
    explicit UnwritableFile(std::string hostPath) : m_path(std::move(hostPath))
    {
#ifdef _WIN32
        std::ofstream(m_path, std::ios::binary) << "read-only";
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_read);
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
#ifndef _WIN32
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
#endif
    }

private:
    std::string m_path;
#ifndef _WIN32
    pid_t m_pid = -1;
#endif
};

} // namespace morvane::test
