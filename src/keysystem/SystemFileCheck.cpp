/*
 * Checks whether a folder holds a complete System and builds the names used in messages about what
 * it lacks. FindSystemFiles tests each file in turn through one lambda, which records both whether
 * anything held data and what was missing. It reads sysdepth.dat and k1.dat only when they hold
 * data. IsPlainFileName filters the names listed in k1.dat, and NamedList joins the missing names
 * into one phrase.
 */
#include "keysystem/SystemFileCheck.h"

#include "common/FolderPaths.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"
#include "platform/FileOps.h"

namespace morvane
{

namespace
{

bool HoldsData(const std::string& path)
{
    // A file whose length cannot be read counts as empty, so an absent file and a zero-length one
    // are treated alike.
    return platform::FileLength(path).value_or(0) > 0;
}

std::string ShortName(const std::string& name)
{
    constexpr std::size_t longest = 40;
    // Names longer than 40 characters keep their first 40 and gain "...".
    return name.size() <= longest ? name : name.substr(0, longest) + "...";
}

} // namespace

SystemFilesFound FindSystemFiles(std::string_view folder)
{
    const std::string at = WithTrailingBackslash(folder);
    SystemFilesFound found;
    const auto check = [&](const std::string& name) {
        const bool held = HoldsData(at + name);
        found.any = found.any || held;
        if (!held)
            found.missing.push_back(ShortName(name));
        return held;
    };

    check("sysname.dat");
    if (check("sysdepth.dat")) {
        const auto depth = ReadSystemDepth(at + "sysdepth.dat");
        // The depth is only read when the file holds data; an empty sysdepth.dat has already been
        // listed by name.
        if (!depth || *depth < MinSystemDepth || *depth > MaxSystemDepth)
            found.missing.push_back("a depth from " + std::to_string(MinSystemDepth) + " to " +
                                    std::to_string(MaxSystemDepth) + " in sysdepth.dat");
    }
    if (HoldsData(at + "k1.dat")) {
        bool listsAny = false;
        for (const Key1Entry& entry : ReadKey1Directory(at + "k1.dat").entries) {
            if (!IsBinaryEntry(entry))
                continue;
            listsAny = true;
            // A name that leads out of the folder names no file of this System.
            if (IsPlainFileName(entry.name))
                check(entry.name + ".bin");
            else
                found.missing.push_back(ShortName(entry.name + ".bin"));
        }
        found.any = found.any || listsAny;
        if (!listsAny)
            found.missing.push_back("K1 files listed in k1.dat");
    } else {
        found.missing.push_back("k1.dat");
    }
    check("k2.dat");
    check("k3.bin");
    return found;
}

bool IsPlainFileName(std::string_view name)
{
    // Backslash, slash, colon and NUL are rejected; the view of length 4 makes the NUL part of the
    // set.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

std::string NamedList(const std::vector<std::string>& names)
{
    constexpr std::size_t shown = 10;
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i)
        parts.push_back(ShortName(names[i]));
    if (names.size() > shown)
        parts.push_back(std::to_string(names.size() - shown) + " more");
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The last part is joined with " and ": twelve names show ten, then " and 2 more".
        if (i > 0)
            list += i + 1 == parts.size() ? " and " : ", ";
        list += parts[i];
    }
    return list;
}

} // namespace morvane
