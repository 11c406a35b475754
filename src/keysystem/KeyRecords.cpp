/*
 * Converts k2.dat and k3.bin records between their structs and the fixed-width decimal text stored
 * in the files. Formatting writes every value as a zero-padded field and ends the line with CR LF.
 * Parsing checks the exact length for the depth, then reads the same fields back by offset. A
 * formatted record therefore parses back to the same values when each value fits its width.
 */
#include "keysystem/KeyRecords.h"

#include <cstdio>

namespace morvane
{

namespace
{

void AppendField(std::string& out, std::int32_t value, int width)
{
    char field[16];
    // %0*d pads to the given width with zeros, so 7 at width 3 becomes "007"; a wider value is
    // written in full and lengthens the record.
    std::snprintf(field, sizeof field, "%0*d", width, value);
    out += field;
}

// A run of `count` digit fields of `width` characters from `bytes` at `start`.
bool ReadFields(std::string_view bytes, std::size_t start, std::int64_t count, int width,
                std::vector<std::int32_t>& values)
{
    values.resize(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) {
        std::int32_t value = 0;
        for (int c = 0; c < width; ++c) {
            // Callers check the record length before calling, which keeps every index within
            // bytes.
            const char digit = bytes[start + static_cast<std::size_t>(k * width + c)];
            if (digit < '0' || digit > '9')
                return false;
            value = value * 10 + (digit - '0');
        }
        values[static_cast<std::size_t>(k)] = value;
    }
    return true;
}

} // namespace

std::string FormatK2Record(const K2Record& record)
{
    std::string line;
    line.reserve(10 * record.rowOrder.size() + 2);
    for (auto value : record.rowOrder)
        AppendField(line, value, 5);
    for (auto value : record.startRotation)
        AppendField(line, value, 5);
    line += "\r\n";
    return line;
}

std::string FormatK3Record(const K3Record& record)
{
    std::string line;
    line.reserve(12 * record.direction.size() + 35);
    for (const auto* group :
         {&record.direction, &record.firstRun, &record.secondRun, &record.stepCount}) {
        for (auto value : *group)
            AppendField(line, value, 3);
    }
    // Ten reserved fields of three zeros sit before the interval. With D = 3 the line is 36 + 30 +
    // 3 + 2 = 71 bytes, which matches K3RecordLength.
    line += std::string(30, '0');
    AppendField(line, record.shiftInterval, 3);
    line += "\r\n";
    return line;
}

std::optional<K2Record> ParseK2Record(std::string_view bytes, std::int64_t depth)
{
    if (depth < 1 || static_cast<std::int64_t>(bytes.size()) != K2RecordLength(depth) - 2)
        return std::nullopt;
    K2Record record;
    // Start rotations begin after D row-order fields of 5 digits each, at byte 15 when D = 3.
    const auto half = static_cast<std::size_t>(5 * depth);
    if (!ReadFields(bytes, 0, depth, 5, record.rowOrder) ||
        !ReadFields(bytes, half, depth, 5, record.startRotation))
        return std::nullopt;
    return record;
}

std::optional<K3Record> ParseK3Record(std::string_view bytes, std::int64_t depth)
{
    if (depth < 1 || static_cast<std::int64_t>(bytes.size()) != K3RecordLength(depth) - 2)
        return std::nullopt;
    K3Record record;
    const auto group = static_cast<std::size_t>(3 * depth);
    std::vector<std::int32_t> interval;
    if (!ReadFields(bytes, 0, depth, 3, record.direction) ||
        !ReadFields(bytes, group, depth, 3, record.firstRun) ||
        !ReadFields(bytes, 2 * group, depth, 3, record.secondRun) ||
        !ReadFields(bytes, 3 * group, depth, 3, record.stepCount) ||
        !ReadFields(bytes, bytes.size() - 3, 1, 3, interval))
        return std::nullopt;
    record.shiftInterval = interval.front();
    return record;
}

} // namespace morvane
