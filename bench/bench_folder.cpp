// A folder of a few hundred files (about 256 MiB) encrypted and decrypted end to end, beside the
// bare cipher pass over the same number of bytes, and encrypted again wiping the plain files, in
// a temporary prefix.
//   bench_folder [--size MiB] [--files N] [--runs N]

#include "BenchPrefix.h"
#include "common/FixedFolders.h"
#include "folders/FolderEncryption.h"
#include "keysystem/KeyLoader.h"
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
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Check(const Status& status)
{
    if (!status) {
        std::fprintf(stderr, "%s\n", status.failure().text.c_str());
        std::exit(1);
    }
}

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

std::vector<std::uint64_t> Digests(const std::string& folder, int fileCount)
{
    std::vector<std::uint64_t> digests;
    for (int i = 0; i < fileCount; ++i)
        digests.push_back(Digest(folder + "/file" + std::to_string(i) + ".bin"));
    return digests;
}

} // namespace

int main(int argc, char** argv)
{
    std::int64_t mebibytes = 256;
    int fileCount = 300;
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--size"))
            mebibytes = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--files"))
            fileCount = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs"))
            runs = std::max(1, std::atoi(argv[++i]));
    }
    const std::string prefix = bench::OpenBenchPrefix();
    Check(EnsureFixedFolders());
    test::WriteTestSystem({20, 1, 1, 1, 50, 50, 20});

    // Files of random sizes that add up to the total.
    const std::string folder = prefix + "/drive_c/data";
    fs::create_directories(folder);
    std::mt19937_64 random(7);
    const std::int64_t total = mebibytes << 20;
    std::vector<std::int64_t> sizes(static_cast<std::size_t>(fileCount));
    std::int64_t sum = 0;
    for (auto& size : sizes)
        sum += size = static_cast<std::int64_t>(random() % 1000 + 1);
    std::vector<char> block(1 << 20);
    std::int64_t written = 0;
    for (int i = 0; i < fileCount; ++i) {
        std::int64_t size = sizes[i] * total / sum;
        if (i + 1 == fileCount)
            size = total - written;
        std::ofstream out(folder + "/file" + std::to_string(i) + ".bin", std::ios::binary);
        for (std::int64_t done = 0; done < size;) {
            for (auto& byte : block)
                byte = static_cast<char>(random());
            const auto part = std::min<std::int64_t>(size - done, block.size());
            out.write(block.data(), part);
            done += part;
        }
        written += size;
    }

    const auto before = Digests(folder, fileCount);
    const FolderTask task{"c:\\data", 0, {"1", "1", "1"}, 20, DefaultBackupPath};
    FolderTask wiping = task;
    wiping.wipe = true;
    const std::string container = folder + "/brisel1.enc";
    const std::string bare = prefix + "/bare";
    // The best of a few rounds: the disk of a shared machine is noisy.
    double encrypt = 1e9, bareEncipher = 1e9, bareDecipher = 1e9, decrypt = 1e9, wiped = 1e9;
    double containerBytes = 0;
    bool roundTrip = true;
    for (int round = 0; round < runs; ++round) {
        encrypt = std::min(encrypt, Seconds([&] { Check(EncryptFolder(task, {})); }));
        containerBytes = static_cast<double>(fs::file_size(container));
        bareEncipher = std::min(bareEncipher, Seconds([&] {
                                    auto schedule =
                                        BuildKeySchedule(task.keys, 20, CipherDirection::Encipher);
                                    Check(EncryptFile(*schedule, container, bare));
                                }));
        fs::remove(bare);
        bareDecipher = std::min(bareDecipher, Seconds([&] {
                                    auto schedule =
                                        BuildKeySchedule(task.keys, 20, CipherDirection::Decipher);
                                    Check(DecryptFile(*schedule, container, bare));
                                }));
        fs::remove(bare);
        decrypt = std::min(decrypt, Seconds([&] { Check(DecryptFolder(task, {})); }));
        roundTrip = roundTrip && !fs::exists(container) && Digests(folder, fileCount) == before;
        wiped = std::min(wiped, Seconds([&] { Check(EncryptFolder(wiping, {})); }));
        Check(DecryptFolder(task, {}));
        roundTrip = roundTrip && Digests(folder, fileCount) == before;
    }

    std::printf("%d files, %lld MiB, depth 20, High-style records, best of %d\n", fileCount,
                static_cast<long long>(mebibytes), runs);
    std::printf("bare encipher pass %8.1f MB/s\n", containerBytes / 1e6 / bareEncipher);
    std::printf("encrypt folder     %8.1f MB/s  (%.2fx the bare pass)\n",
                containerBytes / 1e6 / encrypt, encrypt / bareEncipher);
    std::printf("bare decipher pass %8.1f MB/s\n", containerBytes / 1e6 / bareDecipher);
    std::printf("decrypt folder     %8.1f MB/s  (%.2fx the bare pass)  %s\n",
                containerBytes / 1e6 / decrypt, decrypt / bareDecipher,
                roundTrip ? "round trip ok" : "ROUND TRIP FAILED");
    std::printf("encrypt, wiping    %8.1f MB/s  (%.2fx the time without wiping)\n",
                containerBytes / 1e6 / wiped, wiped / encrypt);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    fs::remove_all(prefix);
    return roundTrip ? 0 : 1;
}
