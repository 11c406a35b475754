#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// What a folder holds of a whole System.  A file counts only when it holds data; a depth must lie
// in the System's range; the K1 files are those that the folder's own k1.dat lists as "Binary".
// Nothing is made or deleted: the folder may be any folder the user picked.
struct SystemFilesFound {
    // What the folder lacks, as the user knows it: "sysname.dat", "sysdepth.dat", "k1.dat",
    // "K101.bin" and the other K1 files, "k2.dat", "k3.bin", in that order; a sysdepth.dat
    // without a usable depth and a k1.dat that lists no K1 file are named for what they lack.
    std::vector<std::string> missing;
    // Whether any System file holds data there (a k1.dat that lists no K1 file aside, as Delete
    // System leaves one).
    bool any = false;

    bool whole() const { return missing.empty(); }
};
SystemFilesFound FindSystemFiles(std::string_view folder);

// Whether a name read from k1.dat names a file of the folder itself, not one elsewhere.
bool IsPlainFileName(std::string_view name);

// Names for a message: "a", "a and b", "a, b and c"; past ten names the rest are counted, and a
// long name (it may come from a damaged k1.dat) is cut short.
std::string NamedList(const std::vector<std::string>& names);

} // namespace morvane
