/*
 * Runs the cipher over a byte stream in blocks of PassBlockSize, ciphering each block in place
 * between its read and its write, and builds file-to-file encryption and decryption on top of
 * that. PassFileToFile opens the input, takes its length, and runs the pass into a replacing
 * output file that it commits only when the pass succeeds.
 */
#include "engine/CipherPass.h"

#include "platform/ReplacingFile.h"

#include <vector>

namespace morvane {

namespace {

// The unit of progress. A length of 2,500,000 bytes reports over 2500 records, and after the first
// full block of 1,048,576 bytes progress advances to 1048.
constexpr std::int64_t RecordSize = 1000;

Status PassFileToFile(KeySchedule& schedule, CipherMode mode, std::string_view inPath,
                      std::string_view outPath, const ProgressObserver& observer)
{
    auto in = platform::File::OpenRead(inPath);
    if (!in)
        return in.failure();
    auto length = in->length();
    if (!length)
        return length.failure();
    auto out = platform::ReplacingFile::Begin(outPath);
    if (!out)
        return out.failure();
    FileSource source(*in);
    FileSink sink(out->file());
    if (Status passed = RunCipherPass(schedule, mode, source, sink, *length, observer); !passed)
        return passed;
    return out->commit();
}

} // namespace

Status RunCipherPass(KeySchedule& schedule, CipherMode mode, ByteSource& source, ByteSink& sink,
                     std::int64_t length, const ProgressObserver& observer)
{
    // Every pass starts from zero run and shift counters.
    schedule.ResetCounters();
    PercentReporter percent(observer, length / RecordSize);
    percent.start();
    std::vector<std::uint8_t> block(PassBlockSize);
    for (std::int64_t done = 0; done < length;) {
        // Each block is at most what is left of the length, so a length of 0 writes nothing and
        // succeeds.
        const auto want =
            static_cast<std::size_t>(std::min<std::int64_t>(length - done, PassBlockSize));
        auto got = source.read(block.data(), want);
        if (!got)
            return got.failure();
        // A short read fails the pass before any of that block is ciphered or written.
        if (*got != want)
            return Failure{"The data ended before the expected length.", "File Error"};
        if (mode == CipherMode::Encipher)
            schedule.Encipher(block.data(), want);
        else
            schedule.Decipher(block.data(), want);
        if (Status written = sink.write(block.data(), want); !written)
            return written;
        done += static_cast<std::int64_t>(want);
        percent.advance(done / RecordSize);
        // The observer gets one chance to yield per block.
        if (observer.yield)
            observer.yield();
    }
    return {};
}

Status EncryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer)
{
    return PassFileToFile(schedule, CipherMode::Encipher, inPath, outPath, observer);
}

Status DecryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer)
{
    return PassFileToFile(schedule, CipherMode::Decipher, inPath, outPath, observer);
}

} // namespace morvane
