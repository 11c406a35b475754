#include "container/ContainerCheck.h"

#include "platform/SecureRandom.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace morvane
{

namespace
{

// Names the check's version: a later check draws other keys from the same material.
constexpr std::string_view CheckInfo = "Morvane container check 1";

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

// The material as bytes: each row's table, then each row's numbers, then the shift interval.
std::vector<std::uint8_t> MaterialBytes(const KeyMaterial& material)
{
    std::vector<std::uint8_t> bytes;
    const std::size_t rows = material.tables.size();
    bytes.reserve(rows * (256 + 5 * 4) + 8);
    for (const auto& table : material.tables)
        bytes.insert(bytes.end(), table.begin(), table.end());
    for (std::size_t row = 0; row < rows; ++row) {
        for (const auto* numbers : {&material.startRotation, &material.direction,
                                    &material.firstRun, &material.secondRun, &material.stepCount})
            Put(bytes, static_cast<std::uint32_t>((*numbers)[row]), 4);
    }
    Put(bytes, static_cast<std::uint64_t>(material.shiftInterval), 8);
    return bytes;
}

// The bytes a block handed to the hashing thread holds, and how many blocks may wait for it.
constexpr std::size_t HashBlockBytes = std::size_t{1} << 20;
constexpr std::size_t WaitingBlocks = 4;

} // namespace

class ContainerCheck::Hasher
{
public:
    explicit Hasher(platform::HmacSha256 hash) : m_hash(std::move(hash)) {}

    ~Hasher()
    {
        if (m_thread.joinable()) {
            stop();
            m_thread.join();
        }
    }

    void update(const std::uint8_t* bytes, std::size_t size)
    {
        while (size > 0) {
            if (m_filling.capacity() < HashBlockBytes)
                m_filling.reserve(HashBlockBytes);
            const std::size_t part = std::min(size, HashBlockBytes - m_filling.size());
            m_filling.insert(m_filling.end(), bytes, bytes + part);
            bytes += part;
            size -= part;
            if (m_filling.size() == HashBlockBytes)
                handOver();
        }
    }

    Result<platform::Sha256Code> finish()
    {
        if (m_thread.joinable()) {
            stop();
            m_thread.join();
        }
        m_hash.update(m_filling.data(), m_filling.size());
        m_filling.clear();
        return m_hash.finish();
    }

private:
    // The full block goes to the thread, which is started with the first; the block it gives back
    // is filled next.
    void handOver()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { hashBlocks(); });
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting.size() < WaitingBlocks; });
        m_waiting.push_back(std::move(m_filling));
        m_filling.clear();
        if (!m_spare.empty()) {
            m_filling = std::move(m_spare.back());
            m_spare.pop_back();
        }
        m_changed.notify_all();
    }

    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_changed.notify_all();
    }

    void hashBlocks()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return !m_waiting.empty() || m_stopping; });
            if (m_waiting.empty())
                return;
            std::vector<std::uint8_t> block = std::move(m_waiting.front());
            m_waiting.pop_front();
            lock.unlock();
            m_hash.update(block.data(), block.size());
            block.clear();
            lock.lock();
            m_spare.push_back(std::move(block));
            m_changed.notify_all();
        }
    }

    platform::HmacSha256 m_hash; // the thread's alone while it runs
    std::vector<std::uint8_t> m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<std::uint8_t>> m_waiting;
    std::vector<std::vector<std::uint8_t>> m_spare;
    bool m_stopping = false;
    std::thread m_thread;
};

ContainerCheck::ContainerCheck(platform::HmacSha256 hash)
    : m_hasher(std::make_unique<Hasher>(std::move(hash)))
{
}

ContainerCheck::ContainerCheck(ContainerCheck&&) noexcept = default;
ContainerCheck::~ContainerCheck() = default;

void ContainerCheck::update(const std::uint8_t* bytes, std::size_t size)
{
    m_hasher->update(bytes, size);
}

Result<platform::Sha256Code> ContainerCheck::finish()
{
    return m_hasher->finish();
}

Result<ContainerCheck> ContainerCheck::Start(const KeyMaterial& material, const TrailerSalt& salt)
{
    const auto info = reinterpret_cast<const std::uint8_t*>(CheckInfo.data());
    auto key = platform::HkdfSha256(MaterialBytes(material), salt, {info, CheckInfo.size()}, 32);
    if (!key)
        return key.failure();
    auto hash = platform::HmacSha256::Start(*key);
    if (!hash)
        return hash.failure();
    return ContainerCheck(std::move(*hash));
}

TrailerSalt NewTrailerSalt()
{
    TrailerSalt salt;
    platform::FillSecureRandom(salt.data(), salt.size());
    return salt;
}

} // namespace morvane
