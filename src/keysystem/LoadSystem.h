#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <string_view>

namespace morvane
{

// The controls of the main window that show the System in place: the name line and the three
// key component boxes.
struct SystemDisplay {
    ui::Label& Label8;
    ui::ComboBox& Combo1;
    ui::ComboBox& Combo2;
    ui::ComboBox& Combo3;
};

inline constexpr const char* NoSystemText = "No System Present";

// Shows the System that the files of the system folder describe, or "No System Present" with
// three empty, disabled boxes; sets SystemDepth and Key1Count on the way.  A System counts as
// present while sysname.dat holds data.
void LoadSystem(const SystemDisplay& display);

// Sets SystemDepth from sysdepth.dat (0 when it holds no data) and fills the three boxes:
// Combo1 with the numbers of the k1.dat entries of type "Binary" that can be read, Combo2 and
// Combo3 with 1 to the number of lines of k2.dat and k3.bin.
void FillKeyLists(const SystemDisplay& display);

// Makes sure that k1.dat exists (a missing or empty one becomes the line "0") and sets Key1Count
// from its first line.
void ReadKey1Count();

// The lines of a text file, counted as TextLines counts them (CR LF, a lone CR or a lone LF ends
// a line; a last line without an end counts too), without reading the whole file at once.
std::int64_t CountFileLines(std::string_view path);

} // namespace morvane
