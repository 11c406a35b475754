/*
 * Sets up, once per process, a scratch prefix in which drive C: alone maps to its drive_c folder,
 * and gives fuzz targets helpers over it: mapping drive paths to host paths, reading and writing
 * host files, taking and restoring a snapshot of the whole tree, and rewriting a fixed System
 * generated once. ScratchPrefix must run before any drive path is mapped, which is why Host and
 * FixedSystemFiles call it first. Failed aborts the process, so each helper either does its work
 * or ends the run.
 */
#include "fuzz/FuzzSupport.h"

#include "common/FixedFolders.h"
#include "keysystem/CreateSystem.h"
#include "keysystem/RandomSource.h"
#include "platform/DriveMap.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace morvane::fuzz
{

namespace
{

// A fixed seed gives the same sequence in every run, so the fixed System comes out the same each
// time; seedRandom is a no-op, leaving that sequence as the constructor seeded it.
class SeededRandom : public RandomSource
{
public:
    void seedRandom() override {}
    double next() override { return std::uniform_real_distribution<double>(0, 1)(m_engine); }

private:
    std::mt19937_64 m_engine{20261213};
};

std::string MakeScratchPrefix()
{
    // mkdtemp replaces the XXXXXX in place, so after the call the pattern holds the path of the
    // folder it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        Failed("a scratch prefix can be made", __FILE__, __LINE__);
    // Drive C: only: no name read from an input may reach a folder outside the scratch prefix.
    std::filesystem::create_directory(pattern + "/drive_c");
    std::filesystem::create_directory(pattern + "/dosdevices");
    // The link is relative, so c: resolves to drive_c wherever the prefix lies.
    std::filesystem::create_directory_symlink("../drive_c", pattern + "/dosdevices/c:");
    setenv("BRISEL_PREFIX", pattern.c_str(), 1);
    auto map = platform::DriveMap::Open(pattern);
    if (!map)
        Failed("the scratch prefix opens as a drive map", __FILE__, __LINE__);
    platform::UseDrives(std::move(*map));
    if (!EnsureFixedFolders())
        Failed("the program's folders can be made", __FILE__, __LINE__);
    // A static copy, because std::atexit takes only a function with no captures.
    static const std::string removeAtExit = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removeAtExit, ignored);
    });
    return pattern;
}

// The fixed System's files by name, generated on first use.
const std::map<std::string, std::string>& FixedSystemFiles()
{
    // Generated on the first call only; each later call returns the same map.
    static const std::map<std::string, std::string> files = [] {
        // The prefix and its folders must exist before CreateNewSystem writes into SystemFolder.
        ScratchPrefix();
        SeededRandom random;
        const SystemRecipe recipe{.name = "Fuzz",
                                  .key1Files = "2",
                                  .depth = std::to_string(FixedSystemDepth),
                                  .key2Records = "20",
                                  .key3Records = "20",
                                  .style = KeyStyle::High};
        // A fixed clock keeps any time the System records the same across runs.
        const auto clock = [] { return platform::LocalTime{2026, 12, 13, 4, 30, 0}; };
        if (!CreateNewSystem(recipe, random, clock, {}).done())
            Failed("the fixed System can be created", __FILE__, __LINE__);
        std::map<std::string, std::string> made;
        for (const auto& entry : std::filesystem::directory_iterator(Host(SystemFolder)))
            made[entry.path().filename().string()] = ReadHostFile(entry.path().string());
        return made;
    }();
    return files;
}

} // namespace

const std::string& ScratchPrefix()
{
    static const std::string prefix = MakeScratchPrefix();
    return prefix;
}

std::string Host(std::string_view drivePath)
{
    ScratchPrefix();
    const auto path = platform::HostPath(drivePath);
    if (!path)
        Failed("the drive path maps to a host path", __FILE__, __LINE__);
    return *path;
}

void WriteHostFile(const std::string& hostPath, std::string_view bytes)
{
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Failed("a scratch file can be written", __FILE__, __LINE__);
}

std::string ReadHostFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Tree ReadTree()
{
    const std::filesystem::path root = ScratchPrefix();
    Tree tree;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        // The c: link leads back to drive_c; not following it keeps each file in the tree once.
        if (it->path().filename() == "dosdevices") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file())
            tree[it->path().lexically_relative(root).string()] = ReadHostFile(it->path().string());
    }
    return tree;
}

// Files present now but not wanted are removed, and missing or changed ones are rewritten, so
// unchanged files are not touched; a Tree holds only regular files, so folders are left as they
// are.
void RestoreTree(const Tree& wanted, const Tree& now)
{
    const std::string root = ScratchPrefix() + "/";
    for (const auto& [path, bytes] : now) {
        if (!wanted.count(path))
            std::filesystem::remove(root + path);
    }
    for (const auto& [path, bytes] : wanted) {
        const auto found = now.find(path);
        if (found == now.end() || found->second != bytes)
            WriteHostFile(root + path, bytes);
    }
}

void WriteFixedSystem()
{
    const auto& files = FixedSystemFiles();
    const std::string folder = Host(SystemFolder);
    // Any entry not among the fixed files is removed, folders included, before the fixed files are
    // written back.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!files.count(entry.path().filename().string()))
            std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files)
        WriteHostFile(folder + "/" + name, bytes);
}

void Failed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, condition);
    // Aborting makes a failed property a crash the fuzzer records.
    std::abort();
}

} // namespace morvane::fuzz
