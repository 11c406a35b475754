#include "cipher/KeySchedule.h"

#include "cipher/BlockCipher.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace morvane
{

namespace
{

// To flip a phase or a direction: add 1, and 0 when that is above 1.
std::int32_t Flip(std::int32_t value)
{
    return value + 1 > 1 ? 0 : value + 1;
}

} // namespace

KeySchedule::KeySchedule(const KeyMaterial& material)
    : m_depth(static_cast<std::int32_t>(material.tables.size())), m_tables(material.tables),
      m_inverse(material.tables.size()), m_nibbles(material.tables.size()),
      m_inverseNibbles(material.tables.size()), m_firstRun(material.firstRun),
      m_secondRun(material.secondRun), m_stepCount(material.stepCount)
{
    const std::size_t rows = m_tables.size();
    m_state.offset.assign(rows, 0);
    m_state.direction = material.direction;
    m_state.runCounter.assign(rows, 0);
    m_state.runPhase.assign(rows, 0);
    m_state.shiftInterval = material.shiftInterval;
    for (std::size_t row = 0; row < rows; ++row) {
        for (int p = 0; p < 256; ++p)
            m_inverse[row][m_tables[row][p]] = static_cast<std::uint8_t>(p);
        block::NibbleTable(m_tables[row].data(), m_nibbles[row].data());
        block::NibbleTable(m_inverse[row].data(), m_inverseNibbles[row].data());
        // s backward turns: byte p of the turned table is byte p - s of the loaded one.
        const std::int32_t s = material.startRotation[row];
        m_state.offset[row] = s > 0 ? static_cast<std::uint8_t>(-(s % 256)) : 0;
    }
    buildPatterns();
}

void KeySchedule::resetCounters()
{
    std::fill(m_state.runCounter.begin(), m_state.runCounter.end(), 0);
    std::fill(m_state.runPhase.begin(), m_state.runPhase.end(), 0);
    m_state.shiftCounter = 0;
}

std::size_t KeySchedule::slotOfRow(const ScheduleState& state, std::size_t row) const
{
    const std::size_t slot = state.firstSlot + row;
    return slot >= m_tables.size() ? slot - m_tables.size() : slot;
}

std::uint8_t KeySchedule::tableByte(std::int32_t row, int position) const
{
    const std::size_t slot = slotOfRow(m_state, static_cast<std::size_t>(row - 1));
    return m_tables[slot][static_cast<std::uint8_t>(position + m_state.offset[slot])];
}

std::uint8_t KeySchedule::encipherByte(std::uint8_t value)
{
    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        const std::size_t slot = slotOfRow(m_state, row);
        value = m_tables[slot][static_cast<std::uint8_t>(value + m_state.offset[slot])];
    }
    if (m_state.shiftInterval > 0)
        shiftRows();
    turnRows();
    return value;
}

std::uint8_t KeySchedule::decipherByte(std::uint8_t value)
{
    for (std::size_t row = m_tables.size(); row-- > 0;) {
        const std::size_t slot = slotOfRow(m_state, row);
        value = static_cast<std::uint8_t>(m_inverse[slot][value] - m_state.offset[slot]);
    }
    if (m_state.shiftInterval > 0)
        shiftRows();
    turnRows();
    return value;
}

void KeySchedule::shiftRows()
{
    if (++m_state.shiftCounter < m_state.shiftInterval)
        return;
    m_state.shiftCounter = 0;
    // Row k takes row k + 1's table and the last row takes row 1's.
    m_state.firstSlot = slotOfRow(m_state, 1 % m_tables.size());
    ++m_state.shiftInterval;
}

void KeySchedule::turnRows()
{
    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        auto& counter = m_state.runCounter[row];
        auto& phase = m_state.runPhase[row];
        auto& direction = m_state.direction[row];
        ++counter;
        if (const std::int32_t step = m_stepCount[row]; step > 0) {
            const auto turn = static_cast<std::uint8_t>(step % 256);
            auto& offset = m_state.offset[slotOfRow(m_state, row)];
            offset = static_cast<std::uint8_t>(direction != 0 ? offset + turn : offset - turn);
        }
        const std::int32_t limit = phase != 0 ? m_secondRun[row] : m_firstRun[row];
        if (counter >= limit) {
            phase = Flip(phase);
            direction = Flip(direction);
            counter = 0;
        }
    }
}

// A row's turns depend only on where it stands in the period of its two runs, so they are
// precomputed once per distinct (runs, step) for the block path.
void KeySchedule::buildPatterns()
{
    const std::size_t rows = m_tables.size();
    m_patterns.clear();
    m_patternOfRow.assign(rows, 0);
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint8_t>, std::uint32_t> known;
    for (std::size_t row = 0; row < rows; ++row) {
        const auto first = static_cast<std::uint32_t>(std::max(m_firstRun[row], 1));
        const auto second = static_cast<std::uint32_t>(std::max(m_secondRun[row], 1));
        const auto turn =
            static_cast<std::uint8_t>(m_stepCount[row] > 0 ? m_stepCount[row] % 256 : 0);
        const auto [found, added] =
            known.try_emplace({first, second, turn}, static_cast<std::uint32_t>(m_patterns.size()));
        m_patternOfRow[row] = found->second;
        if (!added)
            continue;
        RowPattern pattern;
        pattern.firstRun = first;
        pattern.period = first + second;
        pattern.span = pattern.period * ((block::Lanes + pattern.period - 1) / pattern.period);
        pattern.turns.resize(pattern.span + 2 * block::Lanes);
        std::uint8_t sum = 0;
        for (std::uint32_t x = 0; x < pattern.turns.size(); ++x) {
            pattern.turns[x] = sum;
            sum = static_cast<std::uint8_t>(x % pattern.period < first ? sum + turn : sum - turn);
        }
        pattern.spanTurn = pattern.turns[pattern.span];
        pattern.ahead.resize(pattern.span + block::Lanes);
        for (std::uint32_t x = 0; x < pattern.ahead.size(); ++x)
            pattern.ahead[x] =
                static_cast<std::uint8_t>(pattern.turns[x + block::Lanes] - pattern.turns[x]);
        m_patterns.push_back(std::move(pattern));
    }
}

namespace
{

// Bytes per stretch that every row passes over before the next row starts: small enough to stay
// in the first-level cache.
constexpr std::size_t StretchBytes = 16 * 1024;

// Moves a walk on by `bytes` bytes without substituting any.
void Advance(block::RowWalk& walk, std::uint64_t bytes, std::uint8_t spanTurn)
{
    const std::uint64_t to = walk.position + bytes;
    const auto position = static_cast<std::uint32_t>(to % walk.span);
    const auto turned = static_cast<std::uint8_t>(walk.turns[position] - walk.turns[walk.position] +
                                                  (to / walk.span) * spanTurn);
    walk.offset =
        static_cast<std::uint8_t>(walk.backward ? walk.offset - turned : walk.offset + turned);
    walk.position = position;
}

// The turn of the byte just before the walk's position.
std::uint8_t LastTurn(const block::RowWalk& walk)
{
    const std::uint32_t at = walk.position == 0 ? walk.span : walk.position;
    const auto turn = static_cast<std::uint8_t>(walk.turns[at] - walk.turns[at - 1]);
    return static_cast<std::uint8_t>(walk.backward ? -turn : turn);
}

} // namespace

// Between two shifts every row keeps its table, so a stretch is substituted one row at a time:
// row 1 over every byte, then row 2 (the reverse order to decipher).  Each row's offsets come
// from its precomputed turns.  The turn of the byte after which the rows shift belongs to the
// table that moves into the row, so it is taken back from the old table and given to the new.
template <CipherDirection Direction>
void KeySchedule::move(ScheduleState& state, std::uint8_t* data, std::uint64_t size,
                       CipherPath path) const
{
    constexpr bool deciphering = Direction == CipherDirection::Decipher;
    const std::size_t rows = m_tables.size();
    const block::RowKernel kernel =
        deciphering ? block::KernelsFor(path).decipher : block::KernelsFor(path).encipher;
    // Where each row stands in its period, and how far it is from its first flip.
    std::vector<block::RowWalk> walks(rows);
    std::vector<std::uint32_t> untilFlip(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const RowPattern& pattern = m_patterns[m_patternOfRow[row]];
        const std::uint32_t second = pattern.period - pattern.firstRun;
        // A counter at or beyond its limit flips after the next byte, as at the run's last byte.
        const auto counter = static_cast<std::uint32_t>(std::max(state.runCounter[row], 0));
        const bool secondRun = state.runPhase[row] != 0;
        const std::uint32_t position = secondRun ? pattern.firstRun + std::min(counter, second - 1)
                                                 : std::min(counter, pattern.firstRun - 1);
        auto& walk = walks[row];
        walk.turns = pattern.turns.data();
        walk.ahead = pattern.ahead.data();
        walk.span = pattern.span;
        walk.position = position;
        walk.backward = secondRun ? state.direction[row] != 0 : state.direction[row] == 0;
        untilFlip[row] = secondRun ? pattern.period - position : pattern.firstRun - position;
    }
    std::vector<std::uint8_t> lastTurn(rows);

    for (std::uint64_t done = 0; done < size;) {
        std::uint64_t segment = size - done;
        bool shiftAfter = false;
        if (state.shiftInterval > 0) {
            const auto untilShift = static_cast<std::uint64_t>(
                std::max<std::int64_t>(state.shiftInterval - state.shiftCounter, 1));
            if (untilShift <= segment) {
                segment = untilShift;
                shiftAfter = true;
            }
        }
        for (std::size_t row = 0; row < rows; ++row) {
            const std::size_t slot = slotOfRow(state, row);
            auto& walk = walks[row];
            walk.offset = state.offset[slot];
            walk.table = deciphering ? m_inverse[slot].data() : m_tables[slot].data();
            walk.nibbles = deciphering ? m_inverseNibbles[slot].data() : m_nibbles[slot].data();
        }
        if (data == nullptr) {
            for (std::size_t row = 0; row < rows; ++row)
                Advance(walks[row], segment, m_patterns[m_patternOfRow[row]].spanTurn);
        } else {
            std::uint8_t* bytes = data + done;
            for (std::uint64_t part = 0; part < segment;) {
                const auto stretch =
                    static_cast<std::size_t>(std::min<std::uint64_t>(StretchBytes, segment - part));
                for (std::size_t i = 0; i < rows; ++i) {
                    const std::size_t row = deciphering ? rows - 1 - i : i;
                    kernel(walks[row], bytes + part, stretch);
                }
                part += stretch;
            }
        }
        if (shiftAfter) {
            for (std::size_t row = 0; row < rows; ++row) {
                lastTurn[row] = LastTurn(walks[row]);
                state.offset[slotOfRow(state, row)] =
                    static_cast<std::uint8_t>(walks[row].offset - lastTurn[row]);
            }
            state.shiftCounter = 0;
            state.firstSlot = slotOfRow(state, 1 % rows);
            ++state.shiftInterval;
            for (std::size_t row = 0; row < rows; ++row) {
                auto& offset = state.offset[slotOfRow(state, row)];
                offset = static_cast<std::uint8_t>(offset + lastTurn[row]);
            }
        } else {
            for (std::size_t row = 0; row < rows; ++row)
                state.offset[slotOfRow(state, row)] = walks[row].offset;
            if (state.shiftInterval > 0)
                state.shiftCounter += static_cast<std::int64_t>(segment);
        }
        done += segment;
    }

    for (std::size_t row = 0; row < rows; ++row) {
        const RowPattern& pattern = m_patterns[m_patternOfRow[row]];
        const std::uint32_t position = walks[row].position % pattern.period;
        const bool secondRun = position >= pattern.firstRun;
        state.runCounter[row] =
            static_cast<std::int32_t>(secondRun ? position - pattern.firstRun : position);
        state.runPhase[row] = secondRun ? 1 : 0;
        // A flag that has never flipped keeps its value (any value but 0 turns forward).
        if (size >= untilFlip[row])
            state.direction[row] = walks[row].backward == secondRun ? 1 : 0;
    }
}

void KeySchedule::encipher(ScheduleState& state, std::uint8_t* data, std::size_t size,
                           CipherPath path) const
{
    move<CipherDirection::Encipher>(state, data, size, path);
}

void KeySchedule::decipher(ScheduleState& state, std::uint8_t* data, std::size_t size,
                           CipherPath path) const
{
    move<CipherDirection::Decipher>(state, data, size, path);
}

void KeySchedule::skip(ScheduleState& state, std::uint64_t bytes) const
{
    move<CipherDirection::Encipher>(state, nullptr, bytes, CipherPath::Portable);
}

void KeySchedule::encipher(std::uint8_t* data, std::size_t size, CipherPath path)
{
    encipher(m_state, data, size, path);
}

void KeySchedule::decipher(std::uint8_t* data, std::size_t size, CipherPath path)
{
    decipher(m_state, data, size, path);
}

void KeySchedule::skip(std::uint64_t bytes)
{
    skip(m_state, bytes);
}

} // namespace morvane
