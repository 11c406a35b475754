#pragma once

#include "platform/FileOps.h"
#include "platform/Result.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace morvane
{

// Where a pass takes its bytes from, and where it puts them: files, the merging of a folder, or
// the splitting of a container, so that plain data can go from one to the other without a stop
// on the disk.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Fills `buffer` with up to `size` bytes; fewer only at the end.
    virtual Result<std::size_t> read(std::uint8_t* buffer, std::size_t size) = 0;
};

class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual Status write(const std::uint8_t* buffer, std::size_t size) = 0;
};

class FileSource : public ByteSource
{
public:
    explicit FileSource(platform::File& file) : m_file(file) {}
    Result<std::size_t> read(std::uint8_t* buffer, std::size_t size) override
    {
        return m_file.readFull(buffer, size);
    }

private:
    platform::File& m_file;
};

class FileSink : public ByteSink
{
public:
    explicit FileSink(platform::File& file) : m_file(file) {}
    Status write(const std::uint8_t* buffer, std::size_t size) override
    {
        return m_file.writeAll(buffer, size);
    }

private:
    platform::File& m_file;
};

// What a long operation tells the window: whole percentages, and the points at which the event
// loop may run; before each percentage, for a rate and a time left, the bytes done and in all.
// Any of them may be left empty.
struct ProgressObserver {
    std::function<void(int)> progress;
    std::function<void()> yield;
    std::function<void(std::int64_t done, std::int64_t total)> bytes = {};
};

// Turns a count of units done into the percentages a pass reports: after every unit the whole
// part of (units done / total x 100), each distinct value once and in order, so a pass that
// handles many units at a time reports what a unit-by-unit pass would.
class PercentReporter
{
public:
    // `unitSize`: the bytes a unit stands for.
    PercentReporter(const ProgressObserver& observer, std::int64_t total, std::int64_t unitSize = 1)
        : m_observer(&observer), m_total(total), m_unitSize(unitSize)
    {
    }
    void start() { report(0, 0); }
    void advance(std::int64_t done)
    {
        done = std::min(done, m_total);
        if (m_total <= 0 || done <= m_done)
            return;
        // Every value v that some unit count j in (m_done, done] gives; the smallest such j is
        // ceil(v x total / 100).
        const auto last = static_cast<int>(done * 100 / m_total);
        for (int v = static_cast<int>((m_done + 1) * 100 / m_total); v <= last; ++v) {
            const std::int64_t j = (v * m_total + 99) / 100;
            if (j <= done && j * 100 / m_total == v)
                report(v, done);
        }
        m_done = done;
    }

private:
    void report(int percent, std::int64_t done)
    {
        if (percent == m_last)
            return;
        m_last = percent;
        if (m_observer->bytes)
            m_observer->bytes(done * m_unitSize, m_total * m_unitSize);
        if (m_observer->progress)
            m_observer->progress(percent);
    }

    const ProgressObserver* m_observer;
    std::int64_t m_total;
    std::int64_t m_unitSize;
    std::int64_t m_done = 0;
    int m_last = -1;
};

} // namespace morvane
