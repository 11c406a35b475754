// A folder of a few hundred files (about 256 MiB) encrypted and decrypted end to end, beside the
// bare cipher pass over the same number of bytes and beside tar piped through openssl doing the
// same work (AES-256-CTR, with the key given, so that no key derivation is timed), and
// encrypted again wiping the plain files, in a temporary prefix.  --scale measures folders of
// 6,000, 20,000 and 60,000 small files (1,400 bytes on average) and prints the cost per file.
//   bench_folder [--size MiB] [--files N] [--runs N] [--scale]

#include "BenchPrefix.h"
#include "BenchUsage.h"
#include "common/FixedFolders.h"
#include "folders/FolderEncryption.h"
#include "keysystem/KeyLoader.h"
#include "selection/DirsFile.h"
#include "selection/FileSummary.h"
#include "stream/CipherPass.h"
#include "support/TestSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace morvane;
namespace fs = std::filesystem;

namespace
{

// Each step starts with nothing of the earlier ones left to write back, so that none pays for
// another's flush.
template <class Step> double Seconds(Step&& step)
{
    ::sync();
    // The clock starts after the sync above, so the time spent on that sync is not counted.
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ends the program with status 1 and the failure's text when a step fails, so no figure is ever
// printed for a step that did not finish.
void Check(const Status& status)
{
    if (!status) {
        std::fprintf(stderr, "%s\n", status.failure().text.c_str());
        std::exit(1);
    }
}

// Any outcome other than Done counts as a failure here, not only an error.
void Check(const FolderResult& result)
{
    if (result.outcome != FolderOutcome::Done) {
        std::fprintf(stderr, "%s\n", result.failure.text.c_str());
        std::exit(1);
    }
}

// FNV-1a over a file's bytes, to check the round trip without keeping copies.
std::uint64_t Digest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    std::uint64_t hash = 1469598103934665603ull;
    while (in) {
        in.read(block.data(), block.size());
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(block[i])) * 1099511628211ull;
    }
    return hash;
}

// Digests in file order, under the names WriteFolder gives (file0.bin, file1.bin, ...), so two
// lists compare file by file.
std::vector<std::uint64_t> Digests(const std::string& folder, int fileCount)
{
    std::vector<std::uint64_t> digests;
    for (int i = 0; i < fileCount; ++i)
        digests.push_back(Digest(folder + "/file" + std::to_string(i) + ".bin"));
    return digests;
}

// Runs the command through the shell and ends the program on a non-zero status, so a failing tar,
// openssl, cp or rm stops the benchmark instead of giving a short time.
void Shell(const std::string& command)
{
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
}

// Files of random sizes that add up to the total.
void WriteFolder(const std::string& folder, int fileCount, std::int64_t total)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A fixed seed, so the same file count and total always give the same sizes and bytes.
    std::mt19937_64 random(7);
    std::vector<std::int64_t> sizes(static_cast<std::size_t>(fileCount));
    std::int64_t sum = 0;
    for (auto& size : sizes)
        sum += size = static_cast<std::int64_t>(random() % 1000 + 1);
    std::vector<char> block(1 << 20);
    std::int64_t written = 0;
    for (int i = 0; i < fileCount; ++i) {
        // Each file gets its share of the total, rounded down, and the last file takes what is
        // left, so the sizes add up exactly: weights 1, 1, 1 and a total of 10 give 3, 3 and 4.
        std::int64_t size = sizes[i] * total / sum;
        if (i + 1 == fileCount)
            size = total - written;
        std::ofstream out(folder + "/file" + std::to_string(i) + ".bin", std::ios::binary);
        for (std::int64_t done = 0; done < size;) {
            const auto part = std::min<std::int64_t>(size - done, block.size());
            // Bytes are drawn fresh for every block, not reused from the file before.
            for (std::int64_t j = 0; j < part; ++j)
                block[j] = static_cast<char>(random());
            out.write(block.data(), part);
            done += part;
        }
        written += size;
    }
}

// The best time of each step over the rounds (the disk of a shared machine is noisy).
struct Figures {
    // 1e9 seconds stands for not yet timed, so the first round's time always replaces it.
    double encrypt = 1e9, decrypt = 1e9, wiping = 1e9;
    double bareEncipher = 1e9, bareDecipher = 1e9;
    // tar and openssl doing the same work: one encrypted archive of the folder and a second copy
    // of it, flushed; and the archive deciphered and unpacked into a folder, flushed.
    double tarCreate = 1e9, tarExtract = 1e9;
    // rm -rf of a copy of the folder: what deleting the plain files alone costs on this disk.
    double removeCopy = 1e9;
    // The saved list loaded as at start-up, with the summary of its plain files.
    double listed = 1e9;
    // Size of the encrypted container in bytes; main divides by it for every MB/s figure.
    double containerBytes = 0;
    // Stays true only while every check of every round passes.
    bool roundTrip = true;
};

Figures Measure(const std::string& prefix, int fileCount, std::int64_t total, int runs)
{
    const std::string folder = prefix + "/drive_c/data";
    WriteFolder(folder, fileCount, total);
    const auto before = Digests(folder, fileCount);
    const KeyTexts keys = {"1", "1", "1"};
    // Loaded once, at depth 20 like the test system main writes, and shared by every round; a
    // failure ends the program without a message.
    const auto material = LoadCheckedKeyMaterial(keys, 20, CipherDirection::Encipher);
    if (!material)
        std::exit(1);
    const auto runFolders = RunFolders::Open(DefaultBackupPath);
    if (!runFolders)
        std::exit(1);
    // The plain task, and a copy of it that also wipes; both act on c:\data, the folder written
    // above.
    const FolderTask task{*platform::DrivePath::Parse("c:\\data"), 0, *material, *runFolders};
    FolderTask wiping = task;
    wiping.wipe = true;
    // The container is written inside the folder itself, which is why the round-trip check
    // requires it to be gone after decrypting.
    const std::string container = folder + "/brisel1.enc";
    const std::string bare = prefix + "/bare";
    const std::string tar = prefix + "/tar";
    Figures f;
    for (int round = 0; round < runs; ++round) {
        // tar's folder is made afresh each round and removed before the program's own steps, so
        // its files are not on the disk while those steps run.
        fs::create_directories(tar);
        const std::string openssl =
            "openssl enc -aes-256-ctr -K " + std::string(64, '7') + " -iv " + std::string(32, '3');
        f.tarCreate =
            std::min(f.tarCreate, Seconds([&] {
                         Shell("tar cf - -C " + folder + " . | " + openssl + " -out " + tar +
                               "/a.enc && cp " + tar + "/a.enc " + tar + "/b.enc && sync");
                     }));
        fs::create_directories(tar + "/out");
        f.tarExtract = std::min(f.tarExtract, Seconds([&] {
                                    Shell(openssl + " -d -in " + tar + "/a.enc | tar xf - -C " +
                                          tar + "/out && sync");
                                }));
        // The copy is made outside the timed span; only its removal is timed.
        Shell("cp -a " + folder + " " + tar + "/copy && sync");
        f.removeCopy =
            std::min(f.removeCopy, Seconds([&] { Shell("rm -rf " + tar + "/copy && sync"); }));
        fs::remove_all(tar);
        // The saved list is written holding just this folder before its load is timed.
        Check(WriteDirsFile({"c:\\data"}));
        f.listed = std::min(f.listed, Seconds([&] {
                                FileSummary summary;
                                const auto saved = LoadSavedFolders();
                                if (!saved)
                                    std::exit(1);
                                for (const auto& folder : *saved)
                                    summary.count(folder.entry, folder.files);
                                // The summary must count every file of the folder; any other total
                                // ends the program, so a load that missed files cannot pass for a
                                // fast one.
                                if (summary.totalFiles() != fileCount)
                                    std::exit(1);
                            }));

        // From here the order is fixed: encrypt makes the container, both bare passes read it, and
        // decrypt then consumes it.
        f.encrypt = std::min(f.encrypt, Seconds([&] { Check(EncryptFolder(task, {})); }));
        f.containerBytes = static_cast<double>(fs::file_size(container));
        // The bare passes run over the container file, the same bytes the folder's rates are
        // measured by; building the schedule falls inside the timed span.
        f.bareEncipher = std::min(f.bareEncipher, Seconds([&] {
                                      auto schedule =
                                          BuildKeySchedule(keys, 20, CipherDirection::Encipher);
                                      Check(EncryptFile(*schedule, container, bare));
                                  }));
        // Removed between the two bare passes, so each one writes its output afresh.
        fs::remove(bare);
        f.bareDecipher = std::min(f.bareDecipher, Seconds([&] {
                                      auto schedule =
                                          BuildKeySchedule(keys, 20, CipherDirection::Decipher);
                                      Check(DecryptFile(*schedule, container, bare));
                                  }));
        fs::remove(bare);
        f.decrypt = std::min(f.decrypt, Seconds([&] { Check(DecryptFolder(task, {})); }));
        // The round trip holds only if the container is gone and each file's digest matches the
        // one taken before the first round.
        f.roundTrip = f.roundTrip && !fs::exists(container) && Digests(folder, fileCount) == before;
        // Encrypting again with wiping and then decrypting leaves the folder plain for the next
        // round's tar steps, and checks the round trip once more.
        f.wiping = std::min(f.wiping, Seconds([&] { Check(EncryptFolder(wiping, {})); }));
        Check(DecryptFolder(task, {}));
        f.roundTrip = f.roundTrip && Digests(folder, fileCount) == before;
    }
    fs::remove_all(tar);
    return f;
}

constexpr const char* Usage =
    "usage: bench_folder [--size MiB] [--files N] [--runs N] [--scale]\n"
    "  --size MiB  bytes of the folder encrypted, in MiB (default 256)\n"
    "  --files N   files of the folder (default 300)\n"
    "  --runs N    rounds, of which the best time of each step is printed (default 3)\n"
    "  --scale     folders of 6,000, 20,000 and 60,000 small files instead, and the cost per\n"
    "              file (--size and --files do not apply)\n"
    "  -h, --help  this text\n";

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::AnswersHelp(argc, argv, Usage))
        return 0;
    std::int64_t mebibytes = 256;
    int fileCount = 300;
    int runs = 3;
    bool scale = false;
    // A value-taking option reads the argument after it; when the current argument is the last one
    // and is not --scale, the loop stops there, and arguments it does not know are passed over.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--scale"))
            scale = true;
        else if (i + 1 == argc)
            break;
        else if (!std::strcmp(argv[i], "--size"))
            mebibytes = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--files"))
            fileCount = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs"))
            runs = std::max(1, std::atoi(argv[++i]));
    }
    const std::string prefix = bench::OpenBenchPrefix();
    Check(EnsureFixedFolders());
    // Depth 20, the same depth Measure loads the key material with.
    test::WriteTestSystem({20, 1, 1, 1, 50, 50, 20});
    bool roundTrip = true;

    if (scale) {
        std::printf("small files (1,400 bytes on average), depth 20, High-style records, best of "
                    "%d\n",
                    runs);
        // The encryption's reference deletes the plain folder too, as the encryption does.
        std::printf("%8s %12s %12s %9s %9s %12s %12s %12s %10s\n", "files", "encrypt/file",
                    "decrypt/file", "enc/ref", "dec/ref", "tar|ssl/file", "ssl|tar/file",
                    "rm -rf/file", "list/file");
        // The per-file costs of the 6,000-file row, kept as the base that later rows are divided
        // by.
        double firstEncrypt = 0, firstDecrypt = 0, firstListed = 0;
        for (const int files : {6000, 20000, 60000}) {
            // 1,400 bytes per file on average: 6,000 files make a folder of 8,400,000 bytes.
            const Figures f = Measure(prefix, files, std::int64_t{files} * 1400, runs);
            roundTrip = roundTrip && f.roundTrip;
            // Seconds per file, in microseconds: 0.6 s over 6,000 files gives 100 us.
            const double encrypt = f.encrypt / files * 1e6, decrypt = f.decrypt / files * 1e6,
                         listed = f.listed / files * 1e6;
            if (firstEncrypt == 0) {
                firstEncrypt = encrypt;
                firstDecrypt = decrypt;
                firstListed = listed;
            }
            // enc/ref divides encryption by tar's create plus the rm -rf, since encryption also
            // removes the plain files; dec/ref divides decryption by tar's extract alone.
            std::printf("%8d %9.1f us %9.1f us %8.2fx %8.2fx %9.1f us %9.1f us %9.1f us %7.2f us"
                        "   per file %.2fx / %.2fx / %.2fx the 6,000 files'\n",
                        files, encrypt, decrypt, f.encrypt / (f.tarCreate + f.removeCopy),
                        f.decrypt / f.tarExtract, f.tarCreate / files * 1e6,
                        f.tarExtract / files * 1e6, f.removeCopy / files * 1e6, listed,
                        encrypt / firstEncrypt, decrypt / firstDecrypt, listed / firstListed);
        }
        std::printf("peak resident memory %.1f MiB  %s\n", PeakMemoryMiB(),
                    roundTrip ? "round trip ok" : "ROUND TRIP FAILED");
        fs::remove_all(prefix);
        // Status 1 when any folder size failed its round trip.
        return roundTrip ? 0 : 1;
    }

    const Figures f = Measure(prefix, fileCount, mebibytes << 20, runs);
    // The container's size in decimal megabytes, the base of every rate printed below.
    const double bytes = f.containerBytes / 1e6;
    std::printf("%d files, %lld MiB, depth 20, High-style records, best of %d\n", fileCount,
                static_cast<long long>(mebibytes), runs);
    std::printf("bare encipher pass %8.1f MB/s\n", bytes / f.bareEncipher);
    // The last ratio sets encryption against tar's create and the removal of a copy together.
    std::printf("encrypt folder     %8.1f MB/s  (%.2fx the bare pass, %.2fx tar cf | openssl enc + "
                "copy + sync %.3f s, + rm -rf %.2fx)\n",
                bytes / f.encrypt, f.encrypt / f.bareEncipher, f.encrypt / f.tarCreate, f.tarCreate,
                f.encrypt / (f.tarCreate + f.removeCopy));
    std::printf("bare decipher pass %8.1f MB/s\n", bytes / f.bareDecipher);
    std::printf(
        "decrypt folder     %8.1f MB/s  (%.2fx the bare pass, %.2fx openssl enc -d | tar xf "
        "+ sync %.3f s)  "
        "%s\n",
        bytes / f.decrypt, f.decrypt / f.bareDecipher, f.decrypt / f.tarExtract, f.tarExtract,
        f.roundTrip ? "round trip ok" : "ROUND TRIP FAILED");
    std::printf("rm -rf of a copy of the folder %.3f s (deleting the plain files alone)\n",
                f.removeCopy);
    // Wiping time over plain encryption time: 1.50x means wiping took half as long again.
    std::printf("encrypt, wiping    %8.1f MB/s  (%.2fx the time without wiping)\n",
                bytes / f.wiping, f.wiping / f.encrypt);
    std::printf("peak resident memory %.1f MiB\n", PeakMemoryMiB());
    fs::remove_all(prefix);
    // Status 1 when the round trip failed in any round.
    return f.roundTrip ? 0 : 1;
}
