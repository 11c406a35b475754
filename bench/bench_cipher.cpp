// Throughput of one encipher and one decipher pass, file to file, in a temporary prefix.
//   bench_cipher [--size MiB] [--depth D ...]
// Prints MB/s per pass and the peak resident memory of the process.

#include "engine/CipherPass.h"
#include "platform/DriveMap.h"
#include "support/TestSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <vector>

using namespace morvane;

namespace {

void WriteRandomFile(const std::string& path, std::int64_t size)
{
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> block(1 << 17);
    for (std::int64_t done = 0; done < size;) {
        for (auto& word : block)
            word = random();
        const auto part = std::min<std::int64_t>(size - done, block.size() * 8);
        out.write(reinterpret_cast<const char*>(block.data()), part);
        done += part;
    }
}

bool SameFiles(const std::string& a, const std::string& b)
{
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    std::vector<char> x(1 << 20), y(1 << 20);
    while (first && second) {
        first.read(x.data(), x.size());
        second.read(y.data(), y.size());
        if (first.gcount() != second.gcount() || std::memcmp(x.data(), y.data(), first.gcount()))
            return false;
    }
    return first.eof() && second.eof();
}

double TimePass(int depth, CipherDirection direction, const std::string& in, const std::string& out)
{
    auto schedule = BuildKeySchedule({"1", "1", "1"}, depth, direction);
    if (!schedule) {
        std::fprintf(stderr, "%s\n", schedule.failure().text.c_str());
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const Status passed = direction == CipherDirection::Encrypt ? EncryptFile(*schedule, in, out)
                                                                : DecryptFile(*schedule, in, out);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!passed) {
        std::fprintf(stderr, "%s\n", passed.failure().text.c_str());
        std::exit(1);
    }
    return seconds.count();
}

} // namespace

int main(int argc, char** argv)
{
    std::int64_t mebibytes = 128;
    std::vector<int> depths;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            mebibytes = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--depth") && i + 1 < argc)
            depths.push_back(std::atoi(argv[++i]));
    }
    if (depths.empty())
        depths = {20, 3, 200};

    std::string prefix = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
    if (!mkdtemp(prefix.data()))
        return 1;
    auto map = platform::DriveMap::Open(prefix);
    if (!map)
        return 1;
    platform::UseDrives(std::move(*map));
    const std::string in = prefix + "/drive_c/plain";
    const std::string enc = prefix + "/drive_c/enc";
    const std::string back = prefix + "/drive_c/back";
    const std::int64_t size = mebibytes << 20;
    WriteRandomFile(in, size);

    std::printf("%lld MiB, High-style records, one pass file to file\n",
                static_cast<long long>(mebibytes));
    for (int depth : depths) {
        test::WriteTestSystem({depth, 1, 1, 1, 50, 50, static_cast<std::uint32_t>(depth)});
        const double encipher = TimePass(depth, CipherDirection::Encrypt, in, enc);
        const double decipher = TimePass(depth, CipherDirection::Decrypt, enc, back);
        std::printf("depth %4d  encipher %8.1f MB/s  decipher %8.1f MB/s  %s\n", depth,
                    size / 1e6 / encipher, size / 1e6 / decipher,
                    SameFiles(in, back) ? "round trip ok" : "ROUND TRIP FAILED");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    std::filesystem::remove_all(prefix);
    return 0;
}
