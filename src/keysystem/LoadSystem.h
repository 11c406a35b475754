#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// The controls of the main window that show the System in place: the name line and the three
// key component boxes.
struct SystemDisplay {
    ui::Label& systemNameLine;
    ui::ComboBox& key1Box;
    ui::ComboBox& key2Box;
    ui::ComboBox& key3Box;
};

inline constexpr const char* NoSystemText = "No System Present";

// The System that the files of the system folder describe, as the main window shows it.  A
// System counts as present while sysname.dat holds data; only then are the key lists read, and
// SystemDepth (0 when sysdepth.dat holds no number) and Key1Count set on the way.
struct SystemInPlace {
    bool present = false;
    std::string nameLine = NoSystemText; // "System " and the name
    // The numbers of the k1.dat entries of type "Binary" that can be read.
    std::vector<std::string> key1Numbers;
    // Lines of k2.dat and k3.bin: the boxes offer 1 to these.
    std::int64_t key2Records = 0;
    std::int64_t key3Records = 0;
};
SystemInPlace ReadSystemInPlace();

// Shows the System in place: its name line and the three boxes filled, each showing its first
// entry; or "No System Present" with three empty, disabled boxes.
void LoadSystem(const SystemDisplay& display);

// Makes sure that k1.dat exists (a missing or empty one becomes the line "0") and sets Key1Count
// from its first line.
void ReadKey1Count();

// The lines of a text file, counted as TextLines counts them (CR LF, a lone CR or a lone LF ends
// a line; a last line without an end counts too), without reading the whole file at once, and
// no further than `atMost` lines.
std::int64_t CountFileLines(std::string_view path, std::int64_t atMost);

// The most records of k2.dat and k3.bin that Create System writes.
inline constexpr std::int64_t MaxKey2Records = 9999;
inline constexpr std::int64_t MaxKey3Records = 32767;

} // namespace morvane
