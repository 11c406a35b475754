#pragma once

#include <cstddef>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace morvane::test
{

// A file held open for reading from before a run, to see afterwards what became of its bytes once
// its name is gone; only where the host lets an open file be deleted (POSIX).
class HeldOpen
{
public:
    HeldOpen(const std::string& hostPath, std::size_t size)
        : m_name(std::filesystem::path(hostPath).filename().string()), m_size(size)
    {
#ifndef _WIN32
        m_fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    }
    HeldOpen(HeldOpen&& other) noexcept
        : m_name(std::move(other.m_name)), m_size(other.m_size), m_fd(std::exchange(other.m_fd, -1))
    {
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    HeldOpen& operator=(HeldOpen&&) = delete;
    ~HeldOpen()
    {
#ifndef _WIN32
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }

    const std::string& name() const
    {
        return m_name;
    }
    // The bytes the file holds now; nothing where the host keeps no file open.
    std::optional<std::string> bytes() const
    {
#ifndef _WIN32
        std::string bytes(m_size, '?');
        if (m_fd >= 0 &&
            ::pread(m_fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()))
            return bytes;
        ADD_FAILURE() << "cannot read " << m_name << " through its descriptor";
#endif
        return std::nullopt;
    }

private:
    std::string m_name;
    std::size_t m_size = 0;
    int m_fd = -1;
};

} // namespace morvane::test
