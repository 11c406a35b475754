/*
 * Builds the setup window from four centred labels and two buttons, lays them out in a column over
 * the work area, and runs the install when Install is clicked. The layout is worked out in 96-dpi
 * units: the work area is scaled down, text heights are measured, and the column starts a third of
 * the free height from the top. Control backgrounds are painted through ground, which uses one
 * grey brush owned by the window and deleted in its destructor.
 */
#include "winsetup/SetupWindow.h"

#include "installer/SetupTexts.h"
#include "winsetup/SetupInstall.h"
#include "winui/WinPrompter.h"
#include "winui/WinText.h"

#include <algorithm>
#include <commctrl.h>
#include <utility>

namespace morvane::installer
{

namespace
{

constexpr COLORREF Grey = RGB(192, 192, 192);
constexpr COLORREF DarkRed = RGB(128, 0, 0);

// A bold font of the dialog font's face, `points` high (0: the dialog font's height).
HFONT LineFont(UINT dpi, int points, bool italic)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    // Points become a negative height in pixels, which requests a character height: 24 points at
    // 96 dpi gives -MulDiv(24, 96, 72) = -32.
    if (points > 0)
        font.lfHeight = -::MulDiv(points, static_cast<int>(dpi), 72);
    font.lfWeight = FW_BOLD;
    font.lfItalic = italic ? TRUE : FALSE;
    return ::CreateFontIndirectW(&font);
}

} // namespace

SetupWindow::SetupWindow(std::string sourceFolder, std::wstring shortcutFolder,
                         ui::Prompter* prompter)
    : DialogWindow(nullptr, L"Brisel Hard Disk Setup", true, true),
      m_sourceFolder(std::move(sourceFolder)), m_shortcutFolder(std::move(shortcutFolder)),
      m_seam(prompter), m_grey(::CreateSolidBrush(Grey))
{
    const SetupTexts texts = MakeSetupTexts(MORVANE_VERSION);
    constexpr DWORD Centred = SS_CENTER | SS_NOPREFIX;
    add("Label1", WC_STATICW, L"Brisel Hard Disk Encryption", Centred, 0,
        keepFont(LineFont(dpi(), 24, true)));
    add("Label2", WC_STATICW, wingui::WideOfUtf8(texts.notice).c_str(), Centred);
    add("Label3", WC_STATICW, wingui::WideOfUtf8(texts.licence).c_str(), Centred);
    add("Label4", WC_STATICW, wingui::WideOfUtf8(texts.contacts).c_str(), Centred, 0,
        keepFont(LineFont(dpi(), 10, false)));
    add("Command1", WC_BUTTONW, L"&Install", WS_TABSTOP | BS_PUSHBUTTON);
    add("Command2", WC_BUTTONW, L"&Cancel", WS_TABSTOP | BS_PUSHBUTTON);
    // Enter therefore presses Install.
    setDefaultButton("Command1");

    // The whole work area, as the setup programs of old filled the screen; the lines stand in a
    // column in its middle.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const auto unscaled = [this](LONG length) {
        // Converts a pixel length at the window's dpi to 96-dpi units, so 1920 pixels at 144 dpi
        // gives 1280.
        return ::MulDiv(static_cast<int>(length), 96, static_cast<int>(dpi()));
    };
    // The window is never smaller than 640 by 420 units, and 40 units are taken off the work
    // area's height.
    const int width = std::max(unscaled(work.right - work.left), 640);
    const int height = std::max(unscaled(work.bottom - work.top) - 40, 420);
    const char* const lines[] = {"Label1", "Label2", "Label3", "Label4"};
    const int gaps[] = {24, 0, 24, 36};
    int column = 0;
    for (int i = 0; i < 4; ++i)
        column += textExtent(lines[i]).cy + gaps[i];
    // The 30 units added here are for the row of buttons, which are 30 high.
    column += 30;
    // With a height of 700 and a column of 250, the lines start at (700 - 250) / 3 = 150. A column
    // taller than the window still starts at 12.
    int y = std::max((height - column) / 3, 12);
    for (int i = 0; i < 4; ++i) {
        const int lineHeight = textExtent(lines[i]).cy;
        // Each line spans the width less a 12-unit margin on either side.
        place(lines[i], 12, y, width - 24, lineHeight);
        y += lineHeight + gaps[i];
    }
    // The two 110-wide buttons sit 12 units either side of the centre, so for a width of 640 they
    // start at 198 and 332.
    place("Command1", width / 2 - 12 - 110, y, 110, 30);
    place("Command2", width / 2 + 12, y, 110, 30);
    setClientSize(width, height);
}

SetupWindow::~SetupWindow()
{
    ::DeleteObject(m_grey);
}

void SetupWindow::command(std::string_view name, WORD code)
{
    // Only clicks act; other notifications from the buttons are ignored.
    if (code != BN_CLICKED)
        return;
    if (name == "Command1")
        install();
    else if (name == "Command2")
        close();
}

HBRUSH SetupWindow::ground(HDC dc, HWND control)
{
    ::SetBkColor(dc, Grey);
    ::SetTextColor(dc, control == this->control("Label1") ? DarkRed : RGB(0, 0, 0));
    return m_grey;
}

void SetupWindow::install()
{
    // The message box stands alone: the window has gone while the files were copied.
    ::ShowWindow(window(), SW_HIDE);
    const SetupOutcome outcome = InstallWithShortcut(m_sourceFolder, m_shortcutFolder);
    wingui::WinPrompter boxes(nullptr);
    (m_seam ? *m_seam : static_cast<ui::Prompter&>(boxes)).tell(outcome.message);
    // The window closes after the message, whatever the outcome.
    close();
}

} // namespace morvane::installer
