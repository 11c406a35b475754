#include "stream/CipherPass.h"

#include "platform/ReplacingFile.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace morvane
{

namespace
{

constexpr std::int64_t RecordSize = 1000;
// Beyond this the threads would only wait for the reading and writing, holding memory.
constexpr unsigned MaxThreads = 16;

const Failure ShortSource{"The data ended before the expected length.", "File Error"};

unsigned ThreadsFor(const PassOptions& options)
{
    const unsigned wanted =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    return std::min(wanted, MaxThreads);
}

// A block of the pass with the state of the schedule at its first byte.
struct Job {
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
    ScheduleState state;
    bool done = false;
    std::exception_ptr thrown; // rethrown in the calling thread, as if it had ciphered the block
};

// Threads that cipher the blocks handed to them.  The schedule is only read; each block carries
// its own copy of the state, so blocks may be ciphered in any order and at once.
class CipherCrew
{
public:
    CipherCrew(const KeySchedule& schedule, CipherDirection mode, CipherPath path, unsigned threads)
        : m_schedule(schedule), m_mode(mode), m_path(ResolveCipherPath(path))
    {
        try {
            for (unsigned i = 0; i < threads; ++i)
                m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // Fewer threads, or none: await() ciphers what no thread takes.
        }
    }

    ~CipherCrew()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_work.notify_all();
        for (auto& thread : m_threads)
            thread.join();
    }

    CipherCrew(const CipherCrew&) = delete;
    CipherCrew& operator=(const CipherCrew&) = delete;

    void submit(Job& job)
    {
        {
            std::lock_guard lock(m_mutex);
            job.done = false;
            job.thrown = nullptr;
            m_waiting.push_back(&job);
        }
        m_work.notify_one();
    }

    // Returns once the job is ciphered; while it is not, the calling thread ciphers jobs that no
    // thread has taken yet.
    void await(Job& job)
    {
        std::unique_lock lock(m_mutex);
        while (!job.done) {
            if (m_waiting.empty()) {
                m_finished.wait(lock);
                continue;
            }
            runOne(lock);
        }
        if (job.thrown)
            std::rethrow_exception(job.thrown);
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping)
                return;
            runOne(lock);
        }
    }

    // Takes the oldest waiting job and ciphers it with the lock released.
    void runOne(std::unique_lock<std::mutex>& lock)
    {
        Job& job = *m_waiting.front();
        m_waiting.pop_front();
        lock.unlock();
        try {
            if (m_mode == CipherDirection::Encipher)
                m_schedule.encipher(job.state, job.bytes.data(), job.size, m_path);
            else
                m_schedule.decipher(job.state, job.bytes.data(), job.size, m_path);
        } catch (...) {
            job.thrown = std::current_exception();
        }
        lock.lock();
        job.done = true;
        m_finished.notify_all();
    }

    const KeySchedule& m_schedule;
    const CipherDirection m_mode;
    const CipherPath m_path;
    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_finished;
    std::deque<Job*> m_waiting;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

// One block at a time in the calling thread.
Status PassInOneThread(KeySchedule& schedule, CipherDirection mode, ByteSource& source,
                       ByteSink& sink, std::int64_t length, const ProgressObserver& observer,
                       PercentReporter& percent, const PassOptions& options)
{
    const CipherPath path = ResolveCipherPath(options.path);
    std::vector<std::uint8_t> block(
        static_cast<std::size_t>(std::min<std::int64_t>(length, options.blockSize)));
    for (std::int64_t done = 0; done < length;) {
        const auto want =
            static_cast<std::size_t>(std::min<std::int64_t>(length - done, options.blockSize));
        auto got = source.read(block.data(), want);
        if (!got)
            return got.failure();
        if (*got != want)
            return ShortSource;
        if (mode == CipherDirection::Encipher)
            schedule.encipher(block.data(), want, path);
        else
            schedule.decipher(block.data(), want, path);
        if (Status written = sink.write(block.data(), want); !written)
            return written;
        done += static_cast<std::int64_t>(want);
        percent.advance(done / RecordSize);
        if (observer.yield)
            observer.yield();
    }
    return {};
}

// The calling thread reads blocks, gives each the state of the schedule at its first byte
// (computed by skipping, not ciphering) and hands it to the crew; it writes the blocks back in
// their order as they are done.  A few blocks are in flight at a time, so memory stays flat.
Status PassInThreads(KeySchedule& schedule, CipherDirection mode, ByteSource& source,
                     ByteSink& sink, std::int64_t length, const ProgressObserver& observer,
                     PercentReporter& percent, const PassOptions& options, unsigned threads)
{
    std::vector<Job> jobs(threads + 2);
    std::vector<Job*> idle;
    for (auto& job : jobs)
        idle.push_back(&job);
    std::deque<Job*> inFlight;
    ScheduleState next = schedule.state();
    // Declared after the jobs: its threads are joined before the jobs go away.
    CipherCrew crew(schedule, mode, options.path, threads);

    std::int64_t read = 0;
    for (std::int64_t written = 0; written < length;) {
        while (read < length && !idle.empty()) {
            Job& job = *idle.back();
            idle.pop_back();
            job.size =
                static_cast<std::size_t>(std::min<std::int64_t>(length - read, options.blockSize));
            job.bytes.resize(options.blockSize);
            auto got = source.read(job.bytes.data(), job.size);
            if (!got)
                return got.failure();
            if (*got != job.size)
                return ShortSource;
            job.state = next;
            schedule.skip(next, job.size);
            crew.submit(job);
            inFlight.push_back(&job);
            read += static_cast<std::int64_t>(job.size);
        }
        Job& job = *inFlight.front();
        inFlight.pop_front();
        crew.await(job);
        if (Status done = sink.write(job.bytes.data(), job.size); !done)
            return done;
        written += static_cast<std::int64_t>(job.size);
        idle.push_back(&job);
        percent.advance(written / RecordSize);
        if (observer.yield)
            observer.yield();
    }
    schedule.setState(std::move(next));
    return {};
}

Status PassFileToFile(KeySchedule& schedule, CipherDirection mode, std::string_view inPath,
                      std::string_view outPath, const ProgressObserver& observer,
                      const PassOptions& options)
{
    auto in = platform::File::OpenRead(inPath);
    if (!in)
        return in.failure();
    auto length = in->length();
    if (!length)
        return length.failure();
    auto out = platform::ReplacingFile::Begin(outPath, platform::Access::OwnerOnly);
    if (!out)
        return out.failure();
    FileSource source(*in);
    out->file().setWriteBehind(true);
    FileSink sink(out->file());
    if (Status passed = RunCipherPass(schedule, mode, source, sink, *length, observer, options);
        !passed)
        return passed;
    return out->commit();
}

} // namespace

Status RunCipherPass(KeySchedule& schedule, CipherDirection mode, ByteSource& source,
                     ByteSink& sink, std::int64_t length, const ProgressObserver& observer,
                     const PassOptions& options)
{
    schedule.resetCounters();
    PercentReporter percent(observer, length / RecordSize, RecordSize);
    percent.start();
    PassOptions checked = options;
    checked.blockSize = std::max<std::size_t>(checked.blockSize, 1);
    const unsigned threads = ThreadsFor(checked);
    if (threads > 1 && length > static_cast<std::int64_t>(checked.blockSize))
        return PassInThreads(schedule, mode, source, sink, length, observer, percent, checked,
                             threads);
    return PassInOneThread(schedule, mode, source, sink, length, observer, percent, checked);
}

Status RunCipherPass(KeySchedule& schedule, CipherDirection mode, ByteSource& source,
                     ByteSink& sink, std::int64_t length, const ProgressObserver& observer)
{
    return RunCipherPass(schedule, mode, source, sink, length, observer, PassOptions{});
}

Status EncryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer, const PassOptions& options)
{
    return PassFileToFile(schedule, CipherDirection::Encipher, inPath, outPath, observer, options);
}

Status DecryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer, const PassOptions& options)
{
    return PassFileToFile(schedule, CipherDirection::Decipher, inPath, outPath, observer, options);
}

Status EncryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer)
{
    return EncryptFile(schedule, inPath, outPath, observer, PassOptions{});
}

Status DecryptFile(KeySchedule& schedule, std::string_view inPath, std::string_view outPath,
                   const ProgressObserver& observer)
{
    return DecryptFile(schedule, inPath, outPath, observer, PassOptions{});
}

} // namespace morvane
