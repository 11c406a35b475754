/*
 * Fills the main window's name line and its three key boxes from the System in place, or empties
 * and disables them when there is none. Box 1 takes the numbers the System lists, and boxes 2 and
 * 3 take one number per record.
 */
#include "windowlogic/SystemDisplay.h"

#include <string>

namespace morvane
{

namespace
{

void ShowNameLine(const SystemDisplay& display, const std::string& text)
{
    display.systemNameLine.setText(text);
    display.systemNameLine.refresh();
}

// Entries 1 to `count`, one per record of a file of records.
void FillNumbers(ui::ComboBox& box, std::int64_t count)
{
    // A count of 3 gives "1", "2", "3". A count of zero or less adds nothing.
    for (std::int64_t n = 1; n <= count; ++n)
        box.addItem(std::to_string(n));
}

} // namespace

SystemInPlace LoadSystem(const SystemDisplay& display)
{
    const SystemInPlace system = ReadSystemInPlace();
    if (!system.present) {
        ShowNoSystem(display);
        return system;
    }
    ShowNameLine(display, system.nameLine);
    // The boxes are cleared first, so loading twice does not add the entries again.
    for (ui::ComboBox* box : {&display.key1Box, &display.key2Box, &display.key3Box})
        box->clear();
    for (const auto& number : system.key1Numbers)
        display.key1Box.addItem(number);
    FillNumbers(display.key2Box, system.key2Records);
    FillNumbers(display.key3Box, system.key3Records);
    for (ui::ComboBox* box : {&display.key1Box, &display.key2Box, &display.key3Box}) {
        box->setEnabled(true);
        // An empty box shows an empty text rather than reading item 0.
        box->setText(box->count() > 0 ? box->item(0) : std::string());
    }
    return system;
}

void ShowNoSystem(const SystemDisplay& display)
{
    ShowNameLine(display, NoSystemText);
    for (ui::ComboBox* box : {&display.key1Box, &display.key2Box, &display.key3Box}) {
        box->clear();
        box->setEnabled(false);
    }
}

} // namespace morvane
