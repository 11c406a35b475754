/*
 * Reads display metrics from the system: the vertical dots per inch of a window's screen, and a
 * font made from the system's message font.
 */
#include "winui/Metrics.h"

namespace morvane::wingui
{

UINT DpiOf(HWND window)
{
    const HDC screen = ::GetDC(window);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(window, screen);
    // A zero or negative answer falls back to 96.
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

HFONT DialogFont(bool bold)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // Only the weight changes; face and size stay those of the message font.
    if (bold)
        font.lfWeight = FW_BOLD;
    return ::CreateFontIndirectW(&font);
}

} // namespace morvane::wingui
