#include "wingui/RestoreBackupsWindow.h"

#include "windowlogic/RestoreBackupsLogic.h"
#include "wingui/WinListBox.h"
#include "winui/WinPrompter.h"

namespace morvane::wingui
{

namespace
{

constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

// The list's names stand in a column: a bold font of fixed pitch, of the dialog font's height.
HFONT ColumnFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return ::CreateFontW(metrics.lfMessageFont.lfHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         FIXED_PITCH | FF_MODERN, L"Courier New");
}

} // namespace

struct RestoreBackupsWindow::Parts {
    Parts(RestoreBackupsWindow& owner, const std::string& backupPath, bool hasWindowsFolder,
          ui::Prompter* seam)
        : backups(owner.control("List1")), prompter(owner.window()),
          logic(backups, {.prompter = seam ? *seam : prompter,
                          .close = [&owner] { owner.close(); },
                          .backupPath = backupPath,
                          .hasWindowsFolder = hasWindowsFolder})
    {
    }

    WinListBox backups;
    WinPrompter prompter;
    RestoreBackupsLogic logic;
};

RestoreBackupsWindow::RestoreBackupsWindow(HWND owner, const std::string& backupPath,
                                           bool hasWindowsFolder, ui::Prompter* prompter)
    : DialogWindow(owner, L"Restore Backup Encryptions", true, true)
{
    add("Label1", WC_STATICW, L"Select Backups to Restore", SS_CENTER | SS_NOPREFIX);
    // Wide enough for a name, a folder, and the copy's date, size and state behind it.
    add("List1", WC_LISTBOXW, L"",
        WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
        WS_EX_CLIENTEDGE, keepFont(ColumnFont()));
    const char* const buttons[] = {"Command1", "Command2", "Command4", "Command3"};
    add("Command1", WC_BUTTONW, L"Select &All", Button);
    add("Command2", WC_BUTTONW, L"&Reset", Button);
    add("Command4", WC_BUTTONW, L"Res&tore", Button);
    add("Command3", WC_BUTTONW, L"&Cancel", Button);
    place("Label1", 12, 12, 776, 20);
    place("List1", 12, 36, 776, 264);
    for (int i = 0; i < 4; ++i)
        place(buttons[i], 12 + i * 196, 312, 188, 28);
    setClientSize(800, 352);

    m_parts = std::make_unique<Parts>(*this, backupPath, hasWindowsFolder, prompter);
    m_parts->logic.load();
}

RestoreBackupsWindow::~RestoreBackupsWindow() = default;

void RestoreBackupsWindow::command(std::string_view name, WORD code)
{
    if (!m_parts || code != BN_CLICKED)
        return;
    RestoreBackupsLogic& logic = m_parts->logic;
    if (name == "Command1")
        logic.selectAll();
    else if (name == "Command2")
        logic.reset();
    else if (name == "Command4")
        logic.restore();
    else if (name == "Command3")
        close();
}

void RestoreBackupsWindow::firstShown()
{
    // With nothing recorded it says so and closes.
    m_parts->logic.activate();
}

} // namespace morvane::wingui
