#pragma once

#include "stream/ByteStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a scratch prefix for the process, a fixed small System made by
// the program itself, and a check that stops the run with a message when a property fails.
namespace morvane::fuzz
{

// The scratch prefix, made on first use (drive C: and the program's folders); BRISEL_PREFIX and
// the drive map point at it.  Removed when the process ends.
const std::string& ScratchPrefix();
// The host path of a drive path in the scratch prefix.
std::string Host(std::string_view drivePath);

void WriteHostFile(const std::string& hostPath, std::string_view bytes);
std::string ReadHostFile(const std::string& hostPath);
inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Every file of the scratch prefix (its drive links left out) by path below the prefix, with its
// bytes; and the prefix put back to such a picture of it.
using Tree = std::map<std::string, std::string>;
Tree ReadTree();
void RestoreTree(const Tree& wanted, const Tree& now);

// A System of depth 5 (two K1 files, 20 records of each key component, high style) generated
// once with a fixed seed and written into the scratch prefix; WriteFixedSystem puts its files
// back as they were.
inline constexpr int FixedSystemDepth = 5;
void WriteFixedSystem();

// Bytes in memory as a pass reads them, and as a pass writes them.
class MemorySource : public ByteSource
{
public:
    explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
    Result<std::size_t> read(std::uint8_t* buffer, std::size_t size) override
    {
        const std::size_t part = std::min(size, m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, part);
        m_at += part;
        return part;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

class MemorySink : public ByteSink
{
public:
    Status write(const std::uint8_t* buffer, std::size_t size) override
    {
        bytes.insert(bytes.end(), buffer, buffer + size);
        return {};
    }
    std::vector<std::uint8_t> bytes;
};

// A property that must hold: when it does not, says which and where, and aborts (the fuzzer
// keeps the input that did it).
[[noreturn]] void Failed(const char* condition, const char* file, int line);

} // namespace morvane::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::morvane::fuzz::Failed(#condition, __FILE__, __LINE__);                               \
    } while (false)
