// Throughput of encipher and decipher passes, file to file, in a temporary prefix, for every
// path of the block cipher, beside `openssl enc -aes-256-ctr` on the same file.
//   bench_cipher [--size MiB] [--depth D ...] [--runs N] [--only threads|single]
// A pass includes flushing its output to disk, as every pass of the program does; openssl is
// timed as it runs (without a flush) and, for comparison, with a flush of its output.
// Prints MB/s per path and depth, the ratio of the threaded pass to openssl, and the peak
// resident memory of the process.

#include "BenchPrefix.h"
#include "keysystem/KeyLoader.h"
#include "stream/CipherPass.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace morvane;

namespace
{

using Clock = std::chrono::steady_clock;

// Wall-clock seconds since start, as a fraction, on the steady clock, so changes to the system
// clock during a pass do not bend the figure.
double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void WriteRandomFile(const std::string& path, std::int64_t size)
{
    std::ofstream out(path, std::ios::binary);
    // A fixed seed, so every run writes the same bytes for a given size and results stay
    // comparable from run to run.
    std::mt19937_64 random(42);
    // 1 << 17 words of 8 bytes each: 1 MiB of random bytes per write, refilled before every write.
    std::vector<std::uint64_t> block(1 << 17);
    for (std::int64_t done = 0; done < size;) {
        for (auto& word : block)
            word = random();
        // The last write is cut to what is left: a size of 1.5 MiB writes 1 MiB, then 0.5 MiB.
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
        // Files of different length part here, as one read returning fewer bytes than the other;
        // two empty files read zero bytes each, compare equal and end the loop.
        if (first.gcount() != second.gcount() || std::memcmp(x.data(), y.data(), first.gcount()))
            return false;
    }
    // Equal only if both streams ran out together; a stream that failed another way, such as a
    // file that could not be opened, leaves eof unset and counts as a difference.
    return first.eof() && second.eof();
}

// Prints the message and ends the program with status 1; failed passes, a failed openssl run and a
// bad command line all end here.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

double TimePass(int depth, CipherDirection direction, const std::string& in, const std::string& out,
                const PassOptions& options)
{
    // The key schedule is built before the clock starts, so the timed span is the file pass alone;
    // every pass uses the same three key texts at the given depth.
    auto schedule = BuildKeySchedule({"1", "1", "1"}, depth, direction);
    if (!schedule)
        Fail(schedule.failure().text);
    std::filesystem::remove(out); // both sides create their output afresh
    const auto start = Clock::now();
    const Status passed = direction == CipherDirection::Encipher
                              ? EncryptFile(*schedule, in, out, {}, options)
                              : DecryptFile(*schedule, in, out, {}, options);
    const double seconds = Since(start);
    if (!passed)
        Fail(passed.failure().text);
    return seconds;
}

// Two times from one openssl run, both measured from its start: until the command returns, and
// until its output is flushed as well, so flushed is never below alone.
struct OpensslTimes {
    double alone = 0;
    double flushed = 0;
};

OpensslTimes TimeOpenssl(const std::string& in, const std::string& out)
{
    // Key and IV are fixed hex on the command line, so openssl derives no key; both paths sit in
    // single quotes for the shell.
    const std::string command = "openssl enc -aes-256-ctr -K "
                                "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"
                                " -iv 0f0e0d0c0b0a09080706050403020100 -in '" +
                                in + "' -out '" + out + "'";
    std::filesystem::remove(out);
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        Fail("openssl enc failed: " + command);
    OpensslTimes times;
    times.alone = Since(start);
    // The output is opened again and fsync'd, so openssl can also be compared with the passes,
    // whose timed span includes their own flush.
    const int fd = ::open(out.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        Fail("cannot flush " + out);
    ::close(fd);
    // Taken from the same start, so it is openssl's run plus the flush of its output.
    times.flushed = Since(start);
    return times;
}

// The cipher alone, memory to memory in one thread: what a path costs without any I/O.
double CipherOnly(int depth, CipherDirection mode, CipherPath path,
                  std::vector<std::uint8_t>& bytes)
{
    // Built once, outside the timed span.
    auto schedule = BuildKeySchedule({"1", "1", "1"}, depth, CipherDirection::Encipher);
    if (!schedule)
        Fail(schedule.failure().text);
    const auto start = Clock::now();
    // Works in place in steps of PassBlockSize, with the last step shorter; each call transforms
    // whatever the buffer holds, and the result is never checked.
    for (std::size_t done = 0; done < bytes.size(); done += PassBlockSize) {
        const std::size_t size = std::min(PassBlockSize, bytes.size() - done);
        if (mode == CipherDirection::Encipher)
            schedule->encipher(bytes.data() + done, size, path);
        else
            schedule->decipher(bytes.data() + done, size, path);
    }
    return Since(start);
}

// One line of results: its label and the options that every file pass of the line runs with.
struct Config {
    std::string name;
    PassOptions options;
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each result as it comes, also into a file
    std::int64_t mebibytes = 128;
    int runs = 1;
    std::string only;
    std::vector<int> depths;
    for (int i = 1; i < argc; ++i) {
        // An unknown option, or one missing its value, ends the program with the usage text; a
        // --runs below 1 becomes 1.
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            mebibytes = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--depth") && i + 1 < argc)
            depths.push_back(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else
            Fail("usage: bench_cipher [--size MiB] [--depth D ...] [--runs N] "
                 "[--only threads|single]");
    }
    // Without --depth, the three default depths run in this order.
    if (depths.empty())
        depths = {20, 3, 200};

    std::vector<Config> configs;
    // One single-thread line for each path this CPU supports, unless --only threads was given.
    if (only != "threads") {
        for (CipherPath path : {CipherPath::Portable, CipherPath::Avx2, CipherPath::Avx512}) {
            if (CipherPathSupported(path))
                configs.push_back({std::string(CipherPathName(path)) + ", 1 thread",
                                   PassOptions{path, 1, PassBlockSize}});
        }
    }
    // hardware_concurrency may return 0, so it is raised to 1 and the label never reads 0 threads.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The threaded line passes 0 threads and CipherPath::Best, and its label shows the path Best
    // resolves to and the core count.
    if (only != "single")
        configs.push_back({std::string(CipherPathName(ResolveCipherPath(CipherPath::Best))) + ", " +
                               std::to_string(cores) + " threads",
                           PassOptions{CipherPath::Best, 0, PassBlockSize}});

    const std::string prefix = bench::OpenBenchPrefix();
    const std::string in = prefix + "/drive_c/plain";
    const std::string enc = prefix + "/drive_c/enc";
    const std::string back = prefix + "/drive_c/back";
    const std::string aes = prefix + "/drive_c/aes";
    // MiB to bytes: the default 128 gives 134,217,728 bytes, which megabytes turns into 134.2, so
    // every rate printed is in decimal MB/s.
    const std::int64_t size = mebibytes << 20;
    WriteRandomFile(in, size);
    const double megabytes = size / 1e6;

    std::printf("%lld MiB, High-style records, one pass file to file including the flush, "
                "best of %d\n",
                static_cast<long long>(mebibytes), runs);
    for (int depth : depths) {
        // The test system is written again for each depth, before any pass at that depth.
        test::WriteTestSystem({depth, 1, 1, 1, 50, 50, static_cast<std::uint32_t>(depth)});
        if (only != "threads") {
            // At most 32 MiB, filled with a constant byte, for the in-memory timings.
            std::vector<std::uint8_t> bytes(std::min<std::int64_t>(size, 32 << 20), 7);
            for (CipherPath path : {CipherPath::Portable, CipherPath::Avx2, CipherPath::Avx512}) {
                if (!CipherPathSupported(path))
                    continue;
                // 1e9 seconds stands for not yet timed, so the first run always replaces it and
                // later runs keep the minimum.
                double encipher = 1e9, decipher = 1e9;
                for (int run = 0; run < runs; ++run) {
                    encipher = std::min(encipher,
                                        CipherOnly(depth, CipherDirection::Encipher, path, bytes));
                    decipher = std::min(decipher,
                                        CipherOnly(depth, CipherDirection::Decipher, path, bytes));
                }
                std::printf("depth %4d  %-20s encipher %8.1f MB/s  decipher %8.1f MB/s  "
                            "(cipher alone, in memory)\n",
                            depth, (std::string(CipherPathName(path)) + ", 1 thread").c_str(),
                            bytes.size() / 1e6 / encipher, bytes.size() / 1e6 / decipher);
            }
        }
        for (const Config& config : configs) {
            double encipher = 1e9, decipher = 1e9;
            OpensslTimes openssl{1e9, 1e9};
            // openssl is timed only beside the threaded line; the single-thread lines leave its
            // times at 1e9 and never print them.
            const bool threaded = config.options.threads != 1;
            // openssl runs right before each pass, so that both meet the disk in the same state.
            auto timeOpenssl = [&] {
                if (!threaded)
                    return;
                const OpensslTimes times = TimeOpenssl(in, aes);
                openssl.alone = std::min(openssl.alone, times.alone);
                openssl.flushed = std::min(openssl.flushed, times.flushed);
            };
            // Each run enciphers in into enc, then deciphers enc into back, so the decipher pass
            // always reads what the encipher pass just before it wrote.
            for (int run = 0; run < runs; ++run) {
                timeOpenssl();
                encipher = std::min(
                    encipher, TimePass(depth, CipherDirection::Encipher, in, enc, config.options));
                timeOpenssl();
                decipher = std::min(decipher, TimePass(depth, CipherDirection::Decipher, enc, back,
                                                       config.options));
            }
            // The round trip is checked once, after the last run, by comparing in with back byte
            // by byte.
            std::printf("depth %4d  %-20s encipher %8.1f MB/s  decipher %8.1f MB/s  %s\n", depth,
                        config.name.c_str(), megabytes / encipher, megabytes / decipher,
                        SameFiles(in, back) ? "round trip ok" : "ROUND TRIP FAILED");
            if (threaded) {
                std::printf("            openssl enc -aes-256-ctr %.3f s (%.1f MB/s), with a flush "
                            "%.3f s\n",
                            openssl.alone, megabytes / openssl.alone, openssl.flushed);
                // A ratio above 1 means slower than openssl: 0.50 s against 0.25 s prints 2.00 x.
                std::printf("            encipher %.3f s = %.2f x openssl (%.2f x openssl with a "
                            "flush)\n",
                            encipher, encipher / openssl.alone, encipher / openssl.flushed);
                std::printf("            decipher %.3f s = %.2f x openssl (%.2f x openssl with a "
                            "flush)\n",
                            decipher, decipher / openssl.alone, decipher / openssl.flushed);
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB, so dividing by 1024 gives the peak in MiB for the whole
    // process, buffers included.
    std::printf("peak resident memory %.1f MiB\n", usage.ru_maxrss / 1024.0);
    // Removes the prefix made by OpenBenchPrefix, along with every file written into it.
    std::filesystem::remove_all(prefix);
    return 0;
}
