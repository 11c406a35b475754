#pragma once

#include "cli/CliContext.h"
#include "stream/ByteStream.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace morvane::cli
{

// What the progress line says at one moment: the label (its end kept when the line would be too
// wide), a bar, the percentage and, once the bytes are known and a moment has passed, the rate
// and the time left.  `seconds` is the time since the bytes started; `width` the columns.
std::string ProgressText(const std::string& label, int percent, std::int64_t done,
                         std::int64_t total, double seconds, std::size_t width);

// A progress line on standard error, rewritten in place while work goes on and cleared at the
// end; nothing at all when standard error is no terminal (or --quiet was given).
class ProgressLine
{
public:
    ProgressLine(const Context& context, std::string label);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void setLabel(std::string label);
    // Takes the line off the terminal, so that what is printed next starts on a clean line.
    void clear();
    const ProgressObserver& observer() const { return m_observer; }

private:
    void draw();

    const Context& m_context;
    std::string m_label;
    ProgressObserver m_observer;
    int m_percent = 0;
    std::int64_t m_done = 0;
    std::int64_t m_total = 0;
    std::chrono::steady_clock::time_point m_started;
    std::size_t m_width = 0; // of the line last drawn
};

} // namespace morvane::cli
