#include "keysystem/RandomSource.h"

#include "platform/SecureRandom.h"

namespace morvane
{

double SecureRandomSource::next()
{
    if (m_used == m_buffer.size()) {
        m_buffer.resize(512);
        platform::FillSecureRandom(m_buffer.data(), m_buffer.size() * sizeof(std::uint64_t));
        m_used = 0;
    }
    // 53 random bits: every double in [0, 1) on the grid of 2^-53 is equally likely.
    return static_cast<double>(m_buffer[m_used++] >> 11) * 0x1.0p-53;
}

} // namespace morvane
