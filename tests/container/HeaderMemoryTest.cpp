// What a container's header costs in memory once read: the splitter holds it for the whole split,
// and a header at the bound of files must not take many times its own size.  Every allocation of
// this program is counted, so the figure is what the reader really holds, slack included.

#include "container/MergeHeader.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace
{

std::atomic<std::int64_t> LiveBytes{0};

// Each block carries its size in front of it, so that a release knows what it gives back.
constexpr std::size_t SizeField = alignof(std::max_align_t);

void* Allocate(std::size_t size) noexcept
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + SizeField));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    LiveBytes += static_cast<std::int64_t>(size);
    return block + SizeField;
}

void Release(void* pointer) noexcept
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - SizeField;
    LiveBytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* pointer = Allocate(size))
        return pointer;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* pointer) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    Release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    Release(pointer);
}

namespace morvane
{
namespace
{

// The name of file `i`: as short as a stored name gets (a one-letter folder), so that the
// header's bytes per file are few and what is held per file weighs the most against them.
std::string ShortName(std::int64_t i)
{
    return "c:\\d\\" + std::to_string(i);
}

TEST(HeaderMemoryTest, AHeaderAtTheBoundIsHeldInAtMostTwiceItsSize)
{
    std::string header = " " + std::to_string(MaxMergeFiles) + "#";
    for (std::int64_t i = 0; i < MaxMergeFiles; ++i)
        header += ShortName(i) + "# " + std::to_string(i % 1000) + "#";

    MergeHeaderReader reader;
    const std::int64_t before = LiveBytes;
    for (const char byte : header)
        reader.take(static_cast<std::uint8_t>(byte));
    const std::int64_t held = LiveBytes - before;

    ASSERT_EQ(reader.state(), MergeHeaderReader::State::Complete);
    ASSERT_EQ(reader.length(), static_cast<std::int64_t>(header.size()));
    EXPECT_LE(held, 2 * reader.length()) << header.size() << " bytes of header";
    // It holds what it read.
    ASSERT_EQ(reader.fileCount(), static_cast<std::size_t>(MaxMergeFiles));
    for (const std::int64_t i : {std::int64_t{0}, std::int64_t{4321}, MaxMergeFiles - 1}) {
        SCOPED_TRACE(i);
        const auto file = static_cast<std::size_t>(i);
        EXPECT_EQ(reader.name(file), ShortName(i));
        EXPECT_EQ(reader.size(file), i % 1000);
    }
}

} // namespace
} // namespace morvane
