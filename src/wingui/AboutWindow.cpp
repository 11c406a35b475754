/*
 * Builds the About dialog from the About design: a group frame, then each designed control with
 * its text. The layout is then computed from measured text sizes. Centred lines are stacked in one
 * column, the contact block is centred below them, and the legal paragraph is wrapped to the
 * column width. The frame, the OK button and the client size follow from the final y.
 */
#include "wingui/AboutWindow.h"

#include "common/TextLines.h"
#include "windowlogic/AboutDesign.h"
#include "wingui/DesignedControl.h"
#include "winui/WinText.h"

#include <algorithm>
#include <commctrl.h>
#include <vector>

namespace morvane::wingui
{

namespace
{

// The product's name: Arial, 18 points, bold and italic.
HFONT NameFont(UINT dpi)
{
    // A negative height asks for the character height in pixels. MulDiv turns 18 points into
    // pixels at the window's dpi, so 96 dpi gives -24.
    return ::CreateFontW(-::MulDiv(18, static_cast<int>(dpi), 72), 0, 0, 0, FW_BOLD, TRUE, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}

} // namespace

AboutWindow::AboutWindow(HWND owner, const AboutTexts& texts)
    : DialogWindow(owner, L"About Brisel Hard Disk Encryptor", true, false)
{
    using enum AboutRole;
    std::string contact;
    // The contact text's lines are joined with "\r\n" so that the static control shows them as
    // separate lines.
    for (const std::string& line : TextLines(AboutTextOf(texts, Contact)))
        contact += (contact.empty() ? "" : "\r\n") + line;
    // The frame around the texts, then the design's controls in the order of the Tab key.
    add("Frame1", WC_BUTTONW, L"", BS_GROUPBOX);
    for (const AboutControlDesign& design : AboutDesign()) {
        const std::wstring text =
            WideOfUtf8(design.role == Contact ? contact : AboutTextOf(texts, design.role));
        if (design.kind == ControlKind::Button)
            add(design.name, WC_BUTTONW, text.c_str(), WS_TABSTOP | BS_DEFPUSHBUTTON);
        else
            add(design.name, WC_STATICW, text.c_str(),
                (design.centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX, 0,
                design.role == ProductName ? keepFont(NameFont(dpi())) : nullptr);
    }
    setDefaultButton(NameOf(OkButton));

    // One column, as wide as the widest line and no narrower than the legal paragraph's 440.
    std::vector<const char*> centred;
    for (const AboutControlDesign& design : AboutDesign()) {
        if (design.centred)
            centred.push_back(design.name);
    }
    // The column is the widest of 440, every centred line and the contact block.
    int inner = 440;
    for (const char* name : centred)
        inner = std::max<int>(inner, textExtent(name).cx);
    const SIZE block = textExtent(NameOf(Contact));
    inner = std::max<int>(inner, block.cx);
    constexpr int Margin = 12, Padding = 24, Gap = 8;
    int y = Margin + 22;
    for (const char* name : centred) {
        const int height = textExtent(name).cy;
        place(name, Margin + Padding, y, inner, height);
        y += height + Gap;
    }
    y += Gap;
    // The contact block keeps its own width and is centred in the column by half the spare width.
    place(NameOf(Contact), Margin + Padding + (inner - block.cx) / 2, y, block.cx, block.cy);
    y += block.cy + 2 * Gap;
    // The legal paragraph is measured wrapped to the column width, so only its height grows with
    // its text.
    const int legal = textExtent(NameOf(Legal), inner).cy;
    place(NameOf(Legal), Margin + Padding, y, inner, legal);
    y += legal + 18;
    const int width = inner + 2 * Padding;
    // The frame spans from the top margin down to the current y.
    place("Frame1", Margin, Margin, width, y - Margin);
    // The 88-by-28 OK button sits 10 below the frame, with its right edge on the frame's right
    // edge.
    place(NameOf(OkButton), Margin + width - 88, y + 10, 88, 28);
    // With the minimum column of 440, the frame is 488 wide and the client area is 512 wide.
    setClientSize(width + 2 * Margin, y + 10 + 28 + Margin);
}

void AboutWindow::command(std::string_view name, WORD code)
{
    if (name == NameOf(AboutRole::OkButton) && code == BN_CLICKED)
        close();
}

} // namespace morvane::wingui
