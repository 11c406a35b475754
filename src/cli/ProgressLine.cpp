#include "cli/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace morvane::cli
{

namespace
{

constexpr std::size_t BarWidth = 20;
constexpr std::size_t LineWidth = 79; // one less than a classic terminal, so it never wraps
constexpr double SettleSeconds = 0.5; // before this the rate says little

std::string Duration(double seconds)
{
    const auto whole = static_cast<long long>(std::ceil(seconds));
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace

std::string ProgressText(const std::string& label, int percent, std::int64_t done,
                         std::int64_t total, double seconds, std::size_t width)
{
    percent = std::clamp(percent, 0, 100);
    const std::size_t filled = BarWidth * static_cast<std::size_t>(percent) / 100;
    std::string tail = " [" + std::string(filled, '#') + std::string(BarWidth - filled, '.') +
                       "] " + std::to_string(percent) + "%";
    if (total > 0 && done > 0 && seconds >= SettleSeconds) {
        const double rate = static_cast<double>(done) / seconds;
        char text[64];
        std::snprintf(text, sizeof text, "  %.1f MB/s", rate / 1e6);
        tail += text;
        if (done < total)
            tail += "  " + Duration(static_cast<double>(total - done) / rate) + " left";
    }
    const std::string shown = Printable(label);
    if (width <= tail.size())
        return tail.substr(0, width);
    const std::size_t room = width - tail.size();
    if (shown.size() <= room)
        return shown + tail;
    if (room <= 3)
        return std::string(room, '.') + tail;
    return "..." + shown.substr(shown.size() - (room - 3)) + tail;
}

ProgressLine::ProgressLine(const Context& context, std::string label)
    : m_context(context), m_label(std::move(label))
{
    if (!m_context.progressOnTerminal)
        return;
    m_observer.progress = [this](int percent) {
        m_percent = percent;
        draw();
    };
    // Told before the percentage it goes with.  The clock starts with the first count of a
    // phase, and again when a count starts from nothing; a decryption's pass and its split
    // both count, nearly the same bytes, so a count may step back a little.
    m_observer.bytes = [this](std::int64_t done, std::int64_t total) {
        if (m_total == 0 || (done == 0 && m_done > 0))
            m_started = std::chrono::steady_clock::now();
        m_done = done;
        m_total = total;
    };
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::clear()
{
    if (m_width > 0)
        m_context.err << "\r" << std::string(m_width, ' ') << "\r" << std::flush;
    m_width = 0;
}

void ProgressLine::setLabel(std::string label)
{
    m_label = std::move(label);
    m_done = 0;
    m_total = 0;
}

void ProgressLine::draw()
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_started;
    const std::string line =
        ProgressText(m_label, m_percent, m_done, m_total, elapsed.count(), LineWidth);
    m_context.err << "\r" << line;
    if (line.size() < m_width)
        m_context.err << std::string(m_width - line.size(), ' ');
    m_context.err << std::flush;
    m_width = std::max(m_width, line.size());
}

} // namespace morvane::cli
