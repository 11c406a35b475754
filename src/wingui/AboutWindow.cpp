#include "wingui/AboutWindow.h"

#include "common/TextLines.h"
#include "winui/WinText.h"

#include <algorithm>
#include <commctrl.h>

namespace morvane::wingui
{

namespace
{

// The product's name: Arial, 18 points, bold and italic.
HFONT NameFont(UINT dpi)
{
    return ::CreateFontW(-::MulDiv(18, static_cast<int>(dpi), 72), 0, 0, 0, FW_BOLD, TRUE, FALSE,
                         FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}

} // namespace

AboutWindow::AboutWindow(HWND owner, const AboutTexts& texts)
    : DialogWindow(owner, L"About Brisel Hard Disk Encryptor", true, false)
{
    std::string contact;
    for (const std::string& line : TextLines(texts.contact))
        contact += (contact.empty() ? "" : "\r\n") + line;
    constexpr DWORD Centred = SS_CENTER | SS_NOPREFIX;
    add("Frame1", WC_BUTTONW, L"", BS_GROUPBOX);
    add("Label1", WC_STATICW, WideOfUtf8(texts.productName).c_str(), Centred, 0,
        keepFont(NameFont(dpi())));
    add("Label2", WC_STATICW, WideOfUtf8(texts.ownership).c_str(), Centred);
    add("Label3", WC_STATICW, WideOfUtf8(texts.rights).c_str(), Centred);
    add("Label5", WC_STATICW, WideOfUtf8(texts.author).c_str(), Centred);
    add("Label4", WC_STATICW, WideOfUtf8(contact).c_str(), SS_LEFT | SS_NOPREFIX);
    add("Label6", WC_STATICW, WideOfUtf8(texts.legal).c_str(), SS_LEFT | SS_NOPREFIX);
    add("cmdOK", WC_BUTTONW, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON);
    setDefaultButton("cmdOK");

    // One column, as wide as the widest line and no narrower than the legal paragraph's 440.
    const char* const centred[] = {"Label1", "Label2", "Label3", "Label5"};
    int inner = 440;
    for (const char* name : centred)
        inner = std::max<int>(inner, textExtent(name).cx);
    const SIZE block = textExtent("Label4");
    inner = std::max<int>(inner, block.cx);
    constexpr int Margin = 12, Padding = 24, Gap = 8;
    int y = Margin + 22;
    for (const char* name : centred) {
        const int height = textExtent(name).cy;
        place(name, Margin + Padding, y, inner, height);
        y += height + Gap;
    }
    y += Gap;
    place("Label4", Margin + Padding + (inner - block.cx) / 2, y, block.cx, block.cy);
    y += block.cy + 2 * Gap;
    const int legal = textExtent("Label6", inner).cy;
    place("Label6", Margin + Padding, y, inner, legal);
    y += legal + 18;
    const int width = inner + 2 * Padding;
    place("Frame1", Margin, Margin, width, y - Margin);
    place("cmdOK", Margin + width - 88, y + 10, 88, 28);
    setClientSize(width + 2 * Margin, y + 10 + 28 + Margin);
}

void AboutWindow::command(std::string_view name, WORD code)
{
    if (name == "cmdOK" && code == BN_CLICKED)
        close();
}

} // namespace morvane::wingui
