/*
 * Builds the restore-backups dialog from the design's list of controls, giving each role a fixed
 * place and style, and hands the list box and a prompter to RestoreBackupsLogic. The order is
 * fixed: every control is added and placed first, then Parts wraps the already created list box,
 * then the logic loads the list. Activation waits for the first showing. Button clicks reach the
 * logic by control name, except Cancel, which closes the window itself. Until Parts exists,
 * command() ignores every message.
 */
#include "wingui/RestoreBackupsWindow.h"

#include "windowlogic/RestoreBackupsDesign.h"
#include "windowlogic/RestoreBackupsLogic.h"
#include "wingui/DesignedControl.h"
#include "wingui/WinListBox.h"
#include "winui/WinPrompter.h"
#include "winui/WinText.h"

#include <stdexcept>

namespace morvane::wingui
{

namespace
{

// The push-button style that all four buttons share.
constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

// The list's names stand in a column: a bold font of fixed pitch, of the dialog font's height.
HFONT ColumnFont()
{
    NONCLIENTMETRICSW metrics{};
    // SystemParametersInfoW needs cbSize set before it fills the structure. If the call fails, the
    // zeroed height gives CreateFontW its default height.
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // Width 0 lets the font mapper pick the width that matches the height taken from the dialog's
    // message font.
    return ::CreateFontW(metrics.lfMessageFont.lfHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         FIXED_PITCH | FF_MODERN, L"Courier New");
}

// The title along the top, the list below it, and the buttons in a row along the bottom.
ControlLook LookOf(RestoreBackupsRole role)
{
    // The button at `column` of the row, from the left.
    const auto buttonAt = [](int column) -> ControlLook {
        // Buttons are 188 wide on a step of 196, which leaves 8 pixels between them. Column 3
        // starts at 12 + 588 = 600 and ends at 788, the same right edge as the title and the list
        // (12 + 776).
        return {WC_BUTTONW, Button, 0, {12 + column * 196, 312, 188, 28}};
    };
    switch (role) {
    case RestoreBackupsRole::Title:
        return {WC_STATICW, SS_CENTER | SS_NOPREFIX, 0, {12, 12, 776, 20}};
    case RestoreBackupsRole::Backups:
        // Wide enough for a name, a folder, and the copy's date, size and state behind it.
        return {WC_LISTBOXW,
                WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE,
                {12, 36, 776, 264}};
    case RestoreBackupsRole::SelectAllButton:
        return buttonAt(0);
    case RestoreBackupsRole::ResetButton:
        return buttonAt(1);
    case RestoreBackupsRole::RestoreButton:
        return buttonAt(2);
    case RestoreBackupsRole::CancelButton:
        return buttonAt(3);
    }
    // Reached only by a role value outside the cases above.
    throw std::invalid_argument("Restore Backup Encryptions: a role without a look");
}

} // namespace

// The field order matters: the list box and the prompter are built before the logic, which is
// given them. The logic uses the injected prompter when one is passed, and otherwise this window's
// own.
struct RestoreBackupsWindow::Parts {
    Parts(RestoreBackupsWindow& owner, const std::string& backupPath, bool hasWindowsFolder,
          ui::Prompter* seam)
        : backups(owner.control(NameOf(RestoreBackupsRole::Backups))), prompter(owner.window()),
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
    for (const RestoreBackupsControlDesign& design : RestoreBackupsDesign()) {
        const ControlLook look = LookOf(design.role);
        const bool list = design.role == RestoreBackupsRole::Backups;
        add(design.name, look.windowClass, Wide(design.caption).c_str(), look.style, look.exStyle,
            list ? keepFont(ColumnFont()) : nullptr);
        place(design.name, look.place.x, look.place.y, look.place.width, look.place.height);
    }
    // The buttons end at 312 + 28 = 340, which leaves a 12-pixel margin at the bottom of the
    // 352-high client area.
    setClientSize(800, 352);

    // Built only after every control exists, because its constructor looks each control up by
    // name.
    m_parts = std::make_unique<Parts>(*this, backupPath, hasWindowsFolder, prompter);
    // The list is filled here, before the window is shown.
    m_parts->logic.load();
}

RestoreBackupsWindow::~RestoreBackupsWindow() = default;

void RestoreBackupsWindow::command(std::string_view name, WORD code)
{
    // Messages that arrive while the constructor is still running find no Parts and are dropped.
    // List box notifications are ignored too, because only clicks are acted on.
    if (!m_parts || code != BN_CLICKED)
        return;
    RestoreBackupsLogic& logic = m_parts->logic;
    const auto is = [name](RestoreBackupsRole role) { return name == NameOf(role); };
    if (is(RestoreBackupsRole::SelectAllButton))
        logic.selectAll();
    else if (is(RestoreBackupsRole::ResetButton))
        logic.reset();
    else if (is(RestoreBackupsRole::RestoreButton))
        logic.restore();
    else if (is(RestoreBackupsRole::CancelButton))
        close();
}

// Runs after load(), on the first showing.
void RestoreBackupsWindow::firstShown()
{
    // With nothing recorded it says so and closes.
    m_parts->logic.activate();
}

} // namespace morvane::wingui
