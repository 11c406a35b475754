/*
 * Feeds an HMAC-SHA-256 from a worker thread through a small set of fixed buffers. update copies
 * the caller's bytes into the buffer being filled and queues each full one in full. run hashes
 * that buffer outside the lock and returns it to idle. finish hands over the partial buffer, waits
 * until every buffer is idle and then finishes the hash. The mutex and the condition variable
 * changed guard both queues and stopping. When the thread cannot start, the Worker keeps no
 * buffers and hashes in the caller.
 */
#include "stream/BackgroundHmac.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace morvane
{

namespace
{

// Three buffers of a pass's block each: one being filled, one being hashed, one waiting.
constexpr std::size_t BufferCount = 3;
// Each buffer holds 1 MiB, so copies stay at 3 MiB whatever is fed; a 2.5 MiB update hands over
// two full buffers and leaves 0.5 MiB in filling.
constexpr std::size_t BufferSize = 1 << 20;

struct Buffer {
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
};

} // namespace

struct BackgroundHmac::Worker {
    explicit Worker(platform::HmacSha256 hash) : hash(std::move(hash))
    {
        try {
            buffers.resize(BufferCount);
            for (auto& buffer : buffers) {
                buffer.bytes.resize(BufferSize);
                idle.push_back(&buffer);
            }
            // The thread starts last, after every buffer is in idle; a std::system_error leaves
            // thread not joinable, which update and finish both test.
            thread = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            // No thread: update() hashes in the calling thread, and needs no buffers.
            idle.clear();
            buffers.clear();
        }
    }

    ~Worker()
    {
        if (!thread.joinable())
            return;
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !full.empty(); });
            // stopping is tested before the queue, so full buffers still queued at destruction are
            // dropped unhashed.
            if (stopping)
                return;
            Buffer* buffer = full.front();
            full.pop_front();
            lock.unlock();
            // The lock is released while hashing so update can keep filling other buffers; only
            // this thread touches hash until finish has waited for it.
            hash.update(buffer->bytes.data(), buffer->size);
            lock.lock();
            buffer->size = 0;
            idle.push_back(buffer);
            changed.notify_all();
        }
    }

    void hand(Buffer* buffer)
    {
        {
            std::lock_guard lock(mutex);
            full.push_back(buffer);
        }
        changed.notify_all();
    }

    void update(const std::uint8_t* bytes, std::size_t size)
    {
        if (!thread.joinable()) {
            hash.update(bytes, size);
            return;
        }
        while (size > 0) {
            if (!filling) {
                std::unique_lock lock(mutex);
                // This waits only when no buffer is idle, that is, one is being hashed and the
                // rest are queued.
                changed.wait(lock, [this] { return !idle.empty(); });
                filling = idle.front();
                idle.pop_front();
            }
            const std::size_t part = std::min(size, BufferSize - filling->size);
            std::memcpy(filling->bytes.data() + filling->size, bytes, part);
            filling->size += part;
            bytes += part;
            size -= part;
            // Only a full buffer is handed over here; a partial one stays in filling until more
            // bytes arrive or finish hands it over.
            if (filling->size == BufferSize)
                hand(std::exchange(filling, nullptr));
        }
    }

    Result<platform::Sha256Code> finish()
    {
        if (thread.joinable()) {
            if (filling)
                hand(std::exchange(filling, nullptr));
            std::unique_lock lock(mutex);
            // Every buffer back: everything handed over has been hashed.
            changed.wait(lock, [this] { return idle.size() == buffers.size(); });
        }
        // Without a thread the bytes were already hashed in update, so there is nothing to wait
        // for.
        return hash.finish();
    }

    platform::HmacSha256 hash; // used by the thread while it runs, then by finish()
    std::vector<Buffer> buffers;
    Buffer* filling = nullptr; // the calling thread's own
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Buffer*> idle;
    std::deque<Buffer*> full;
    bool stopping = false;
    std::thread thread;
};

BackgroundHmac::BackgroundHmac(platform::HmacSha256 hash)
    : m_worker(std::make_unique<Worker>(std::move(hash)))
{
}

BackgroundHmac::BackgroundHmac(BackgroundHmac&&) noexcept = default;
BackgroundHmac& BackgroundHmac::operator=(BackgroundHmac&&) noexcept = default;
BackgroundHmac::~BackgroundHmac() = default;

void BackgroundHmac::update(const std::uint8_t* bytes, std::size_t size)
{
    m_worker->update(bytes, size);
}

Result<platform::Sha256Code> BackgroundHmac::finish()
{
    return m_worker->finish();
}

} // namespace morvane
