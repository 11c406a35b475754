// The drive tree and the saved list at the scale of a large disk, beside `find` doing the same
// reading, in a temporary prefix:
//   - expanding a folder of 5,000 folders with 3 sub-folders each (the expansion reads one level
//     ahead) vs find DIR -mindepth 1 -maxdepth 2 -type d;
//   - the start-up's list with its summary, 300 saved folders of 1,000 files each, vs find
//     listing the same files with their sizes.
//   bench_tree [--folders N] [--saved N] [--files N] [--runs N]

#include "BenchPrefix.h"
#include "BenchUsage.h"
#include "common/FixedFolders.h"
#include "selection/DirsFile.h"
#include "support/FakeControls.h"
#include "windowlogic/FolderTree.h"
#include "windowlogic/SelectedFoldersLogic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace morvane;
namespace fs = std::filesystem;

namespace
{

template <class Step> double Seconds(Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs find through the shell with its output discarded, so only the walk is timed; a failure is
// reported, but its time is still returned.
double Find(const std::string& arguments)
{
    return Seconds([&] {
        const std::string command = "find " + arguments + " > /dev/null";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "find failed\n");
    });
}

constexpr const char* Usage =
    "usage: bench_tree [--folders N] [--saved N] [--files N] [--runs N]\n"
    "  --folders N  folders of the folder expanded, 3 sub-folders each (default 5000)\n"
    "  --saved N    folders of the saved list (default 300)\n"
    "  --files N    files of each saved folder (default 1000)\n"
    "  --runs N     rounds, of which the best times are printed (default 3)\n"
    "  -h, --help   this text\n";

// The value after the first occurrence of name; a name given as the last argument has no value and
// is ignored, and atoi turns a value that is not a number into 0.
int Option(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::AnswersHelp(argc, argv, Usage))
        return 0;
    const int folders = Option(argc, argv, "--folders", 5000);
    const int saved = Option(argc, argv, "--saved", 300);
    const int files = Option(argc, argv, "--files", 1000);
    const int runs = Option(argc, argv, "--runs", 3);
    const std::string prefix = bench::OpenBenchPrefix();
    if (!EnsureFixedFolders().ok())
        return 1;

    const std::string wide = prefix + "/drive_c/wide";
    // Three leaf folders for each folder: the default 5,000 gives 15,000 folders one level below
    // those under wide.
    for (int i = 0; i < folders; ++i) {
        for (int j = 0; j < 3; ++j)
            fs::create_directories(wide + "/f" + std::to_string(i) + "/s" + std::to_string(j));
    }
    std::string dirs;
    for (int i = 0; i < saved; ++i) {
        const std::string folder = "c:\\saved\\s" + std::to_string(i);
        const std::string host = prefix + "/drive_c/saved/s" + std::to_string(i);
        fs::create_directories(host);
        for (int j = 0; j < files; ++j)
            std::ofstream(host + "/file" + std::to_string(j)) << std::string(j % 100, 'x');
        // One drive path per line, each ended by CR LF, starting with c:\saved\s0 for the first
        // host folder.
        dirs += folder + "\r\n";
    }
    std::ofstream(prefix + "/drive_c/brisel/hard/dirs.dat", std::ios::binary) << dirs;

    // Best of the runs for each figure; 1e9 stands for not yet timed.
    double expand = 1e9, findTree = 1e9, load = 1e9, findFiles = 1e9;
    for (int run = 0; run < runs; ++run) {
        // Fresh fakes and logic on every run, so nothing read in one run carries over to the next.
        test::FakeTreeView tree;
        test::FakeLabel status;
        test::FakeTextBox current;
        FolderTree logic({.folderTree = tree, .statusLine = status, .currentPath = current});
        const auto drive =
            tree.addNode({.text = " (C:)", .picture = ui::TreePicture::FixedDrive, .drive = 'C'});
        logic.displayDir(drive);
        ui::TreeView::Node wideNode = drive;
        // If no child of the drive is labelled Wide, wideNode stays the drive node itself.
        for (const auto child : tree.nodes().children(drive)) {
            if (tree.nodes().text(child) == "Wide")
                wideNode = child;
        }
        // Its own folders are there already, as after the click that showed it; the expansion
        // reads one level ahead: every child's folders.
        logic.nodeClick(wideNode);
        // Only the expansion is timed, not the click before it.
        expand = std::min(expand, Seconds([&] { logic.expand(wideNode); }));
        findTree = std::min(findTree, Find(wide + " -mindepth 1 -maxdepth 2 -type d"));

        test::FakeListBox list;
        test::FakeButton encrypt, decrypt;
        test::FakePrompter prompter;
        SelectedFoldersLogic selected({.selectedFolders = list,
                                       .encryptButton = encrypt,
                                       .decryptButton = decrypt,
                                       .statusLine = status,
                                       .currentPath = current},
                                      prompter, {',', '.'});
        // The load and its summary are timed together, as they run at start-up.
        load = std::min(load, Seconds([&] {
                            selected.load();
                            selected.showSummary();
                        }));
        findFiles =
            std::min(findFiles, Find(prefix + "/drive_c/saved -mindepth 2 -maxdepth 2 -type f "
                                              "-printf '%s\\n'"));
        // The summary left on the status line, printed once so its counts can be checked.
        if (run == 0)
            std::printf("%s\n", status.text().c_str());
    }
    // A ratio above 1 means slower than find.
    std::printf("expand %d folders (3 each)   %.3f s   find %.3f s   = %.2f x find\n", folders,
                expand, findTree, expand / findTree);
    std::printf("start-up list %d x %d files  %.3f s   find %.3f s   = %.2f x find\n", saved, files,
                load, findFiles, load / findFiles);
    fs::remove_all(prefix);
    return 0;
}
